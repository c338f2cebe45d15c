// Writing an output file whole or not at all: a temporary file in the same
// directory, renamed over the old one only once every byte is on disk. A
// terminal, a device such as /dev/null or a named pipe is written in place.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace docwrap {

// An existing file keeps its permission bits, a new one gets the umask's;
// executable adds the run bits where the file has read bits. A symbolic link is
// followed and the file it names replaced. A directory, a block device or a
// socket is refused. False with a one-line error ("cannot write out/doc: No space
// left on device"); the old file at path, if any, is then untouched and no
// temporary file is left behind. A file-size limit (ulimit -f) is such an error
// too, not the end of the process.
bool replace_file(const std::string& path, const std::vector<uint8_t>& bytes, bool executable,
                  std::string& error);

// The bytes to path by replace_file, or to out for "-"; the exit status: 0, or 1
// with the error reported on err as WHO's.
int write_output(const std::string& path, const std::vector<uint8_t>& bytes, bool executable,
                 std::ostream& out, std::ostream& err, std::string_view who);

// Whether path names the file that input names, through a hard or symbolic link
// too; input "-" is standard input. False when either does not exist, and for a
// path "-", which is standard output.
bool same_file(const std::string& path, const std::string& input);

}  // namespace docwrap

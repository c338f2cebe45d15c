// Writing an output file whole or not at all: a temporary file in the same
// directory, renamed over the old one only once every byte is on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace docwrap {

// executable: the file gets the run bits that the umask allows. False with a
// one-line error ("cannot write out/doc: No space left on device"); the old file
// at path, if any, is then untouched and no temporary file is left behind.
bool replace_file(const std::string& path, const std::vector<uint8_t>& bytes, bool executable,
                  std::string& error);

}  // namespace docwrap

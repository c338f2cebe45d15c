// docwrap build INPUT -o OUTPUT [options]: a text file to a self-displaying
// program or, with --image, to a document-image file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace docwrap {

// An --image file shares one 64 KB segment with the 256-byte program prefix and
// the stack; this much is kept free for the stack.
inline constexpr uint32_t kSegmentSize = 0x10000;
inline constexpr uint32_t kProgramPrefixBytes = 0x100;
inline constexpr uint32_t kStackRoom = 1024;
inline constexpr uint32_t kMaxSegmentImage = kSegmentSize - kProgramPrefixBytes - kStackRoom;

// args: what follows "build". Returns the exit status: 0 done, 1 failed, 2 misused.
int build_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace docwrap

// The command tail in the 256-byte program prefix, laid out as DOS builds it:
// the count at 80h, the text from 81h, then CR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pc/pc.h"

namespace docwrap {

inline constexpr size_t kMaxTailText = 126;  // 127 bytes with the CR fill the prefix

// The tail text for the arguments: each one preceded by a blank; empty for none.
std::string command_tail_text(std::span<const char* const> args);

// Stores text (cut at 126 bytes) into prefix[80h..FFh]: count, text, CR, zeros after.
void store_command_tail(std::string_view text, uint8_t* prefix);

// Both at once, for argv-style arguments (the program name not included).
void store_command_tail(std::span<const char* const> args, uint8_t* prefix);

}  // namespace docwrap

// The command tail in the 256-byte program prefix, laid out as DOS builds it:
// the count at 80h, the text from 81h, then CR. Freestanding: the browser PC stores it too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/pc.h"

namespace docwrap {

inline constexpr size_t kMaxTailText = 126;  // 127 bytes with the CR fill the prefix

// Stores the text up to its NUL (cut at 126 bytes) into prefix[80h..FFh]: count,
// text, CR, zeros after.
void store_command_tail(const char* text, uint8_t* prefix);

}  // namespace docwrap

// The search's case fold: the capitals A..Z become lower case; every other byte,
// CP437 letters from 80h up included, stays itself.
#pragma once

#include <cstdint>

namespace docwrap {

inline constexpr uint8_t fold(uint8_t b) {
  return b >= 'A' && b <= 'Z' ? static_cast<uint8_t>(b | 0x20) : b;
}

}  // namespace docwrap

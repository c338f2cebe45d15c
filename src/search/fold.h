// The search's case fold: the capitals A..Z and the capitals of CP437's letter
// pairs become their small letters; every other byte stays itself.
#pragma once

#include <cstdint>

namespace docwrap {

inline constexpr uint8_t fold(uint8_t b) {
  if (b < 0x80) return b >= 'A' && b <= 'Z' ? static_cast<uint8_t>(b | 0x20) : b;
  switch (b) {
    case 0x80:
      return 0x87;  // Ç ç
    case 0x9A:
      return 0x81;  // Ü ü
    case 0x90:
      return 0x82;  // É é
    case 0x8E:
      return 0x84;  // Ä ä
    case 0x8F:
      return 0x86;  // Å å
    case 0x92:
      return 0x91;  // Æ æ
    case 0x99:
      return 0x94;  // Ö ö
    case 0xA5:
      return 0xA4;  // Ñ ñ
    default:
      return b;
  }
}

}  // namespace docwrap

// KeyCode: high byte 00h for an extended key with its PC scan code in the low
// byte; non-zero for a character key. Every comparison with a character looks
// at the low byte alone.
#pragma once

#include <cstdint>

namespace docwrap {

using KeyCode = uint16_t;

inline constexpr uint8_t low_byte(KeyCode key) {
  return static_cast<uint8_t>(key & 0xFF);
}
inline constexpr bool is_extended(KeyCode key) {
  return (key >> 8) == 0;
}
inline constexpr KeyCode extended_key(uint8_t scan_code) {
  return scan_code;
}
inline constexpr KeyCode character_key(uint8_t ch) {
  return static_cast<KeyCode>(0x0700 | ch);
}

inline constexpr uint8_t kEsc = 0x1B;

// PC scan codes of the keys the viewer knows.
namespace scan {
inline constexpr uint8_t f1 = 0x3B;
inline constexpr uint8_t f2 = 0x3C;
inline constexpr uint8_t f3 = 0x3D;
inline constexpr uint8_t f7 = 0x41;
inline constexpr uint8_t f8 = 0x42;
inline constexpr uint8_t alt_f = 0x21;
inline constexpr uint8_t alt_h = 0x23;
inline constexpr uint8_t home = 0x47;
inline constexpr uint8_t up = 0x48;
inline constexpr uint8_t page_up = 0x49;
inline constexpr uint8_t end = 0x4F;
inline constexpr uint8_t down = 0x50;
inline constexpr uint8_t page_down = 0x51;
}  // namespace scan

}  // namespace docwrap

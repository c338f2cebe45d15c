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

// PC scan codes: what the keyboard reports for a key, and what an extended KeyCode holds.
namespace scan {
inline constexpr uint8_t f1 = 0x3B;
inline constexpr uint8_t f2 = 0x3C;
inline constexpr uint8_t f3 = 0x3D;
inline constexpr uint8_t f4 = 0x3E;
inline constexpr uint8_t f5 = 0x3F;
inline constexpr uint8_t f6 = 0x40;
inline constexpr uint8_t f7 = 0x41;
inline constexpr uint8_t f8 = 0x42;
inline constexpr uint8_t f9 = 0x43;
inline constexpr uint8_t f10 = 0x44;
inline constexpr uint8_t f11 = 0x85;
inline constexpr uint8_t f12 = 0x86;
inline constexpr uint8_t home = 0x47;
inline constexpr uint8_t up = 0x48;
inline constexpr uint8_t page_up = 0x49;
inline constexpr uint8_t left = 0x4B;
inline constexpr uint8_t centre = 0x4C;  // keypad 5 without Num Lock
inline constexpr uint8_t right = 0x4D;
inline constexpr uint8_t end = 0x4F;
inline constexpr uint8_t down = 0x50;
inline constexpr uint8_t page_down = 0x51;
inline constexpr uint8_t insert = 0x52;
inline constexpr uint8_t del = 0x53;
inline constexpr uint8_t back_tab = 0x0F;

// The letter keys A..Z: with Alt held the PC reports the key's own scan code.
inline constexpr uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
inline constexpr uint8_t alt_f = letters['F' - 'A'];
inline constexpr uint8_t alt_h = letters['H' - 'A'];
}  // namespace scan

}  // namespace docwrap

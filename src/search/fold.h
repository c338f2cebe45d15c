// The search's case fold: the capitals A..Z and the capitals of CP437's letter
// pairs become their small letters; every other byte stays itself.
#pragma once

#include <cstdint>

namespace docwrap {

// CP437's letter pairs beyond ASCII: Ç ü é ä å æ ö ñ and their capitals.
struct LetterPair {
  uint8_t capital;
  uint8_t small;
};
inline constexpr LetterPair kCp437Pairs[] = {{0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82},
                                             {0x8E, 0x84}, {0x8F, 0x86}, {0x92, 0x91},
                                             {0x99, 0x94}, {0xA5, 0xA4}};

inline constexpr uint8_t fold(uint8_t b) {
  if (b < 0x80) return b >= 'A' && b <= 'Z' ? static_cast<uint8_t>(b | 0x20) : b;
  for (const LetterPair& pair : kCp437Pairs) {
    if (b == pair.capital) return pair.small;
  }
  return b;
}

// The capital whose fold is the small letter b; b itself where it has none.
inline constexpr uint8_t capital_of(uint8_t b) {
  if (b < 0x80) return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b & ~0x20) : b;
  for (const LetterPair& pair : kCp437Pairs) {
    if (b == pair.small) return pair.capital;
  }
  return b;
}

}  // namespace docwrap

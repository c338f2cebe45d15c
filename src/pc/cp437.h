// The PC's character set (code page 437) and Unicode.
#pragma once

#include <cstdint>

namespace docwrap {

// The glyph a PC shows for the byte: 01h..1Fh and 7Fh are pictures (☺ ♪ ▲ ⌂), 00h a blank.
char32_t cp437_to_unicode(uint8_t byte);

// The byte for a code point: below 80h the code point itself, else the byte whose
// glyph it is. False when the PC has no such glyph.
bool unicode_to_cp437(char32_t code_point, uint8_t& byte);

}  // namespace docwrap

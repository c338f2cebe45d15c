// A CP437 byte in a locale that cannot encode its Unicode glyph: the nearest
// VT100 line-drawing character, or the nearest ASCII character.
#pragma once

#include <cstdint>

namespace docwrap {

struct FallbackGlyph {
  bool line_drawing;  // ch is a VT100 line-drawing letter ('q' for a horizontal line)
  char ch;            // else a printable ASCII character
  bool operator==(const FallbackGlyph&) const = default;
};

FallbackGlyph fallback_glyph(uint8_t byte);

// The ASCII character that stands for a VT100 line-drawing letter on a terminal
// that has no line drawing: '+' for corners and tees, '-' and '|' for lines.
char ascii_line_drawing(char letter);

}  // namespace docwrap

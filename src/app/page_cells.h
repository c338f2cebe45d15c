// The cells of the web page's rows: a glyph that a font may not keep to one
// advance in a cell of its own, and the box-drawing, shade and block characters
// (B0h..DFh) and the underscore drawn by the page's style instead of by the font: a font's glyphs
// leave gaps between rows and columns at many sizes, and a frame must join as on
// the PC's screen.
#pragma once

#include <cstdint>
#include <string>

namespace docwrap {

constexpr uint8_t kFirstDrawnGlyph = 0xB0;
constexpr uint8_t kLastDrawnGlyph = 0xDF;

// The underscore too: a font's leaves gaps in a run of them, and may fall below
// its row.
inline bool is_drawn_glyph(uint8_t byte) {
  return (byte >= kFirstDrawnGlyph && byte <= kLastDrawnGlyph) || byte == '_';
}

// The class of a byte's cell on the page: none for a glyph that every monospace
// font holds at its advance (ASCII and Latin-1); "c", a cell one advance wide,
// for one a font may lack and take from another of other widths; for a drawn
// byte "g" and its two hex digits.
std::string cell_class(uint8_t byte);

// The style rules of those cells, and the ones that draw every drawn cell in its
// text colour over its row, which must be positioned, at the column its --c
// property gives. The character stays in the cell, unpainted, so that copying
// and reading aloud still give it.
std::string drawn_glyph_rules();

}  // namespace docwrap

// Breaking document lines at word boundaries so that each fits the 80-cell
// page, and turning coloured text into record bytes with marker bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace docwrap {

inline constexpr int kPageWidth = kScreenColumns;  // cells of one page row

// The colour a character is written in: the text colour or one of the three pairs.
enum class Colour : uint8_t { text, a, b, c };

struct Glyph {
  uint8_t byte;  // CP437
  Colour colour = Colour::text;
};

using GlyphLine = std::vector<Glyph>;

// The marker bytes of pairs A, B and C, indexed by Colour::a - 1.
using MarkerBytes = std::array<uint8_t, 3>;

// Cells a byte takes on a page drawn into text memory: TAB 8, a marker byte none.
int cell_width(uint8_t byte, const MarkerBytes& markers);
int cell_width(const GlyphLine& line, const MarkerBytes& markers);

// Lines of at most width cells. Breaks fall on blanks or TABs, which are dropped
// there; a word wider than a row is cut. Continuation lines repeat the line's
// leading blanks and TABs when they take no more than half a row. Stops after
// max_rows + 1 rows, as soon as the line is known to take more than max_rows.
std::vector<GlyphLine> wrap_line(const GlyphLine& line, const MarkerBytes& markers,
                                 int width = kPageWidth, size_t max_rows = SIZE_MAX);

// The record bytes: a marker byte where the colour changes. Each line returns
// to the text colour before its end, so no colour leaks into the next page.
std::string encode_line(const GlyphLine& line, const MarkerBytes& markers);

}  // namespace docwrap

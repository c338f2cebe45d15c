#include "app/line_wrap.h"

#include "image/doc_image.h"

namespace docwrap {

namespace {

bool is_break(const Glyph& glyph) {
  return glyph.byte == ' ' || glyph.byte == '\t';
}

size_t indent_length(const GlyphLine& line) {
  size_t n = 0;
  while (n < line.size() && is_break(line[n])) ++n;
  return n;
}

// The end of the longest prefix of line[from..] that fits width cells.
size_t fitting_end(const GlyphLine& line, size_t from, int width, const MarkerBytes& markers) {
  int cells = 0;
  size_t end = from;
  while (end < line.size() && cells + cell_width(line[end].byte, markers) <= width) {
    cells += cell_width(line[end].byte, markers);
    ++end;
  }
  return end;
}

// Where to end the row that starts at from: the last blank within the row that
// stands behind some word, else the cut at the row's width (at least one glyph).
size_t break_point(const GlyphLine& line, size_t from, size_t word_start, int width,
                   const MarkerBytes& markers) {
  size_t end = fitting_end(line, from, width, markers);
  if (end == line.size()) return end;
  for (size_t i = end; i > word_start; --i) {
    if (is_break(line[i])) return i;
  }
  return end > from ? end : from + 1;
}

}  // namespace

int cell_width(uint8_t byte, const MarkerBytes& markers) {
  if (byte == kTab) return kTabWidth;
  for (uint8_t marker : markers) {
    if (byte == marker) return 0;
  }
  return 1;
}

int cell_width(const GlyphLine& line, const MarkerBytes& markers) {
  int cells = 0;
  for (const Glyph& glyph : line) cells += cell_width(glyph.byte, markers);
  return cells;
}

std::vector<GlyphLine> wrap_line(const GlyphLine& line, const MarkerBytes& markers, int width) {
  if (cell_width(line, markers) <= width) return {line};
  GlyphLine indent(line.begin(), line.begin() + static_cast<long>(indent_length(line)));
  if (cell_width(indent, markers) > width / 2) indent.clear();

  std::vector<GlyphLine> rows;
  GlyphLine rest = line;
  size_t word_start = indent_length(line);
  while (true) {
    size_t end = break_point(rest, 0, word_start, width, markers);
    GlyphLine row(rest.begin(), rest.begin() + static_cast<long>(end));
    while (!row.empty() && is_break(row.back())) row.pop_back();
    rows.push_back(row);

    size_t next = end;
    while (next < rest.size() && is_break(rest[next])) ++next;
    if (next == rest.size()) break;
    GlyphLine continued = indent;
    continued.insert(continued.end(), rest.begin() + static_cast<long>(next), rest.end());
    rest = continued;
    word_start = indent.size();
    if (cell_width(rest, markers) <= width) {
      rows.push_back(rest);
      break;
    }
  }
  return rows;
}

std::string encode_line(const GlyphLine& line, const MarkerBytes& markers) {
  auto marker_of = [&](Colour colour) {
    return static_cast<char>(markers[static_cast<size_t>(colour) - 1]);
  };
  std::string bytes;
  Colour running = Colour::text;
  for (const Glyph& glyph : line) {
    if (glyph.colour != running) {
      // A pair's marker toggles between its colour and the text colour, so a
      // change from one pair to another goes through the text colour.
      if (running != Colour::text) bytes += marker_of(running);
      if (glyph.colour != Colour::text) bytes += marker_of(glyph.colour);
      running = glyph.colour;
    }
    bytes += static_cast<char>(glyph.byte);
  }
  if (running != Colour::text) bytes += marker_of(running);
  return bytes;
}

}  // namespace docwrap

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

// What is left of a line to be cut into rows: the continuation indent, then the
// line from pos on. Reading through it copies nothing, so wrapping stays linear.
struct Rest {
  const GlyphLine* indent;
  const GlyphLine* line;
  size_t pos;

  size_t size() const { return indent->size() + line->size() - pos; }
  const Glyph& operator[](size_t i) const {
    return i < indent->size() ? (*indent)[i] : (*line)[pos + i - indent->size()];
  }
  GlyphLine head(size_t end) const {
    GlyphLine row;
    for (size_t i = 0; i < end; ++i) row.push_back((*this)[i]);
    return row;
  }
};

// The end of the longest part of rest, from its start, that fits width cells.
size_t fitting_end(const Rest& rest, int width, const MarkerBytes& markers) {
  int cells = 0;
  size_t end = 0;
  while (end < rest.size() && cells + cell_width(rest[end].byte, markers) <= width) {
    cells += cell_width(rest[end].byte, markers);
    ++end;
  }
  return end;
}

// Where to end the row that starts rest: the last blank within the row that
// stands behind some word, else the cut at the row's width (at least one glyph).
size_t break_point(const Rest& rest, size_t word_start, int width, const MarkerBytes& markers) {
  size_t end = fitting_end(rest, width, markers);
  if (end == rest.size()) return end;
  for (size_t i = end; i > word_start; --i) {
    if (is_break(rest[i])) return i;
  }
  return end > 0 ? end : 1;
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

std::vector<GlyphLine> wrap_line(const GlyphLine& line, const MarkerBytes& markers, int width,
                                 size_t max_rows) {
  if (cell_width(line, markers) <= width) return {line};
  const GlyphLine none;
  GlyphLine indent(line.begin(), line.begin() + static_cast<long>(indent_length(line)));
  if (cell_width(indent, markers) > width / 2) indent.clear();

  std::vector<GlyphLine> rows;
  Rest rest{&none, &line, 0};
  size_t word_start = indent_length(line);
  while (rows.size() <= max_rows) {
    size_t end = break_point(rest, word_start, width, markers);
    GlyphLine row = rest.head(end);
    while (!row.empty() && is_break(row.back())) row.pop_back();
    rows.push_back(std::move(row));

    size_t next = end;
    while (next < rest.size() && is_break(rest[next])) ++next;
    if (next == rest.size()) break;
    // A continuation row always gets past its indent: the indent takes at most half a row.
    rest = Rest{&indent, &line, rest.pos + next - rest.indent->size()};
    word_start = indent.size();
    if (fitting_end(rest, width, markers) == rest.size()) {
      rows.push_back(rest.head(rest.size()));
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

/*
 * Turns a document's records back into markup text, one record at a time. Each record is first
 * read as coloured glyphs and encoded again; if that gives the same bytes it is written with
 * colour spans, otherwise with its marker bytes as hex escapes. Empty records at the end of a page
 * are then folded into a form feed on the next page's first line.
 */
#include "app/document_source.h"

#include <optional>
#include <string_view>

#include "app/line_wrap.h"
#include "app/message_format.h"
#include "app/text_input.h"
#include "image_file/image_file.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/utf8.h"

namespace docwrap {

namespace {

// Indexed by Colour, so the order must match that enum; the empty first entry is plain text, which
// has no tag.
constexpr char kSpanNames[][2] = {"", "a", "b", "c"};

// The pair a byte switches, in the viewer's order of tests, or -1.
int marker_pair(uint8_t byte, const MarkerBytes& markers) {
  // TAB is tested before the markers, so a marker byte set to 09h never switches a colour here.
  if (byte == '\t') return -1;
  for (int k = 0; k < 3; ++k) {
    if (byte == markers[k]) return k;
  }
  return -1;
}

std::string char_source(uint8_t byte) {
  switch (byte) {
    case kF2Mark:
      return "{F2}";
    case kF3Mark:
      return "{F3}";
    case '{':
      return "{{";
    case '\t':
      return "\t";
    default:
      return encode_utf8(cp437_to_unicode(byte));
  }
}

// The record's glyphs in the colours its markers give them, when the build
// would encode exactly those glyphs back into exactly this record.
std::optional<GlyphLine> as_spans(std::string_view record, const MarkerBytes& markers) {
  GlyphLine glyphs;
  Colour colour = Colour::text;
  for (char c : record) {
    const uint8_t byte = static_cast<uint8_t>(c);
    const int pair = marker_pair(byte, markers);
    if (pair < 0) {
      glyphs.push_back({byte, colour});
    } else {
      // Pair 0 gives colour 1, since 0 is text. A pair's own marker switches its colour off;
      // another pair's marker changes straight to that colour without a closing byte first.
      const Colour own = static_cast<Colour>(pair + 1);
      colour = colour == own ? Colour::text : own;
    }
  }
  if (encode_line(glyphs, markers) != record) return std::nullopt;
  return glyphs;
}

std::string spans_source(const GlyphLine& glyphs) {
  std::string out;
  Colour running = Colour::text;
  auto close = [&] {
    if (running != Colour::text) out += std::string("{/") + kSpanNames[int(running)] + "}";
  };
  for (const Glyph& glyph : glyphs) {
    if (glyph.colour != running) {
      close();
      running = glyph.colour;
      if (running != Colour::text) out += std::string("{") + kSpanNames[int(running)] + "}";
    }
    out += char_source(glyph.byte);
  }
  close();
  return out;
}

std::string escaped_source(std::string_view record, const MarkerBytes& markers) {
  std::string out;
  for (char c : record) {
    const uint8_t byte = static_cast<uint8_t>(c);
    // Escaping only the marker bytes keeps their exact order and number, which spans could not
    // express.
    out += marker_pair(byte, markers) < 0 ? char_source(byte) : "{" + hex_byte(byte) + "}";
  }
  return out;
}

std::string line_source(std::string_view record, const MarkerBytes& markers) {
  if (std::optional<GlyphLine> glyphs = as_spans(record, markers)) return spans_source(*glyphs);
  return escaped_source(record, markers);
}

int record_cells(std::string_view record, const MarkerBytes& markers) {
  int cells = 0;
  for (char c : record) cells += cell_width(static_cast<uint8_t>(c), markers);
  return cells;
}

// Empty records that fill up a page before line `line`, which starts the next page:
// one form feed in front of that line stands for them, as the build pads a page.
size_t page_padding(const std::vector<std::string>& records, size_t line) {
  const size_t page = kPageLines;
  if (line == 0 || line % page != 0 || records[line].empty()) return 0;
  size_t empty = 0;
  while (empty + 1 < page && records[line - empty - 1].empty()) ++empty;
  return empty;
}

}  // namespace

DocumentSource document_source(const DocImage& doc) {
  const MarkerBytes markers = {doc.marker_a(), doc.marker_b(), doc.marker_c()};
  const std::vector<std::string> records = lines_of(doc);
  std::vector<std::string> lines;
  DocumentSource source;
  for (size_t i = 0; i < records.size(); ++i) {
    std::string line = line_source(records[i], markers);
    if (size_t padding = page_padding(records, i); padding > 0) {
      // The padding records are the last lines pushed, all still empty, because a form feed is put
      // only before a filled record.
      lines.resize(lines.size() - padding);
      line = "\f" + line;
    }
    lines.push_back(std::move(line));
    // Counted by record, so lines folded into a form feed do not shift the numbers.
    if (record_cells(records[i], markers) > kPageWidth)
      source.wide_lines.push_back(static_cast<uint32_t>(i + 1));
  }
  for (const std::string& line : lines) source.text += line + "\n";
  source.marker_clash = marker_clash(markers, {"marker_a", "marker_b", "marker_c"});
  return source;
}

}  // namespace docwrap

#include "viewer/viewer.h"

namespace docwrap {

namespace {
constexpr uint8_t kBrightForeground = 0x08;
constexpr uint8_t kMonoHighlight = 0xF0;
}  // namespace

// Recolours the match's cells straight in text memory, in every output mode.
void Viewer::paint_highlight() {
  if (search.highlight_on == 0) return;
  uint8_t column = highlight_column();
  uint8_t attr = settings.video_segment == kColourSegment
                     ? static_cast<uint8_t>(doc.status_attr() | kBrightForeground)
                     : kMonoHighlight;
  uint16_t first = static_cast<uint16_t>(search.match_row * kScreenColumns + column);
  // Cells past column 79 lie on the next row, where a long line continues.
  for (uint16_t k = 0; k < find_field.count; ++k) {
    const uint16_t cell = static_cast<uint16_t>(first + k);
    Cell painted = pc.read_cell(settings.video_segment, cell);
    painted.attr = attr;
    pc.write_cell(settings.video_segment, cell, painted);
  }
}

// The screen column of the match: a TAB takes 8 cells and a marker byte none.
uint8_t Viewer::highlight_column() {
  DocPos text = doc.read_record(doc.seek_line(search.search_pos)).text;
  uint8_t column = search.match_col;
  for (uint16_t i = 0; i < search.match_col; ++i) {
    uint8_t b = doc.byte(text + i);
    if (b == kTab) {
      column = static_cast<uint8_t>(column + kTabWidth - 1);
    } else if (b == doc.marker_c() || b == doc.marker_a() || b == doc.marker_b()) {
      column = static_cast<uint8_t>(column - 1);
    }
  }
  return column;
}

}  // namespace docwrap

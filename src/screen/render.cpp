#include "viewer/viewer.h"

namespace docwrap {

namespace {
// A stored line this long or longer is left to the console to wrap: no CR LF.
constexpr uint16_t kLongLine = kScreenColumns;
}  // namespace

// Lines still to draw from next_line: a full page, or what is left of the document.
static uint16_t lines_on_page(uint16_t first, uint16_t line_count) {
  return add16(first, kPageLines) <= line_count ? kPageLines : sub16(line_count, first);
}

void Viewer::render_page() {
  if (settings.direct_video != 0) {
    clear_page_area();
    DocPos record = doc.seek_line(view.next_line);
    uint8_t attr = settings.clear_attr;
    uint16_t n = lines_on_page(view.next_line, doc.line_count());
    for (uint16_t row = 0; row < n; ++row) {
      RenderedLine line = render_line(record, static_cast<uint16_t>(row * kScreenColumns), attr);
      record = line.next;
      attr = line.attr;
      view.next_line = add16(view.next_line, 1);
    }
    return;
  }

  clear_page_area();
  redraw_status_line();
  set_cursor(0, 0);
  uint16_t n = lines_on_page(view.next_line, doc.line_count());
  DocPos record = doc.seek_line(view.next_line);
  for (uint16_t i = 0; i < n; ++i) {
    LineRecord line = doc.read_record(record);
    Expanded expanded = expand_tabs(line.text, line.length);
    if (line.length != 0) write_stdout(scratch_buffer, expanded.count);
    if (line.length < kLongLine) write_stdout(kCrLf, text_length(kCrLf));
    record = expanded.next;
    view.next_line = add16(view.next_line, 1);
  }
  set_cursor(search.match_row, search.match_col);
}

// The pair's attribute toggles back to text_attr only from its own attribute.
static uint8_t toggle(uint8_t running, uint8_t pair_attr, uint8_t text_attr) {
  return running == pair_attr ? text_attr : pair_attr;
}

// The cells are gathered a row's worth at a time and written in one call (under
// DOS one REP MOVSW); the settings and marker bytes are read once a line. A line
// wider than a row goes on into the next cells, as the PC would write it. With
// retrace_wait each character is a run of its own and waits for a retrace before
// it is written; the blanks of a TAB do not wait.
RenderedLine Viewer::render_line(DocPos record, uint16_t cell, uint8_t attr) {
  // A copy of its own, which the cells stored cannot alias: the loop keeps it in registers.
  const DocImage image = doc;
  LineRecord line = image.read_record(record);
  const uint16_t segment = settings.video_segment;
  const bool retrace_wait = settings.retrace_wait != 0;
  const uint16_t longest_run = retrace_wait ? 1 : kScreenColumns;
  const uint8_t marker_a = doc.marker_a(), marker_b = doc.marker_b(), marker_c = doc.marker_c();
  const uint8_t attr_a = doc.attr_a(), attr_b = doc.attr_b(), attr_c = doc.attr_c();
  const uint8_t text_attr = doc.text_attr();
  // Most bytes lie between TAB and the lowest marker, plain_span bytes from 0Ah:
  // one unsigned test tells them.
  uint8_t lowest_marker = marker_a < marker_b ? marker_a : marker_b;
  if (marker_c < lowest_marker) lowest_marker = marker_c;
  const uint8_t plain_span =
      lowest_marker > kTab ? static_cast<uint8_t>(lowest_marker - kTab - 1) : 0;
  Cell run[kScreenColumns + kTabWidth];  // a TAB may start in the row's last cell
  const DocPos end = line.next();
  for (DocPos at = line.text; at < end;) {
    Cell* put = run;
    bool character = false;
    while (at < end && put < run + longest_run) {
      // The plain bytes ahead, a cell each, as far as the line and the run's room go.
      const Cell* before = put;
      const DocPos room = static_cast<DocPos>(run + longest_run - put);
      const DocPos stop = end - at < room ? end : at + room;
      at = image.copy_span(at, stop, kTab + 1, plain_span, attr, put);
      character = character || put != before;
      if (at == stop) continue;
      const uint8_t b = image.byte(at++);
      if (b == kTab) {
        for (uint16_t k = 0; k < kTabWidth; ++k) *put++ = Cell{' ', attr};
      } else if (b == marker_a) {
        attr = toggle(attr, attr_a, text_attr);
      } else if (b == marker_b) {
        attr = toggle(attr, attr_b, text_attr);
      } else if (b == marker_c) {
        attr = toggle(attr, attr_c, text_attr);
      } else {
        *put++ = Cell{b, attr};
        character = true;
      }
    }
    const uint16_t held = static_cast<uint16_t>(put - run);
    if (retrace_wait && character) wait_retrace();
    if (held != 0) pc.write_cells(segment, cell, held, run);
    cell = static_cast<uint16_t>(cell + held);
  }
  return RenderedLine{line.next(), attr};
}

Expanded Viewer::expand_tabs(DocPos text, uint16_t length) {
  uint16_t count = 0;
  for (uint16_t i = 0; i < length; ++i) {
    uint8_t b = doc.byte(text + i);
    if (b == kTab) {
      for (uint16_t k = 0; k < kTabWidth; ++k) scratch_buffer[count++] = ' ';
    } else {
      scratch_buffer[count++] = b;
    }
  }
  return Expanded{count, text + length};
}

void Viewer::write_stdout(const uint8_t* bytes, uint16_t count) {
  pc.write_handle(kStdoutHandle, bytes, count);
}

}  // namespace docwrap

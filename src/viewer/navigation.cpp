#include "viewer/viewer.h"

namespace docwrap {

// Signed comparisons, in this order: past the end keeps the page, negative is line 0.
uint16_t Viewer::validate_top(uint16_t proposed) const {
  if (as_signed16(proposed) >= as_signed16(doc.line_count())) return view.page_top;
  if (as_signed16(proposed) < 0) return 0;
  return proposed;
}

// next_line := the top a key proposed; FFFFh (a failed marker jump from the top) is line 0.
void Viewer::store_top(uint16_t proposed) {
  view.next_line = proposed == 0xFFFF ? 0 : proposed;
}

void Viewer::clear_match_state() {
  search.match_row = 0;
  search.match_col = 0;
  search.wrap_end = 0;
  search.highlight_on = 0;
}

// A key that is no command: next_line back a page, the status line redrawn, nothing else drawn.
void Viewer::drop_key() {
  uint16_t d = sub16(view.next_line, kPageLines);
  view.next_line = as_signed16(d) >= 0 ? d : 0;
  redraw_status_line();
  hide_cursor();
}

uint16_t Viewer::movement_top(uint8_t scan_code) {
  const uint16_t lines = kPageLines;
  switch (scan_code) {
    case scan::page_down:
      return validate_top(view.next_line);
    case scan::page_up: {
      uint16_t d = sub16(view.next_line, lines);
      return as_signed16(d) <= 0 ? 0 : validate_top(sub16(d, lines));
    }
    case scan::up:
      return validate_top(sub16(view.page_top, 1));
    case scan::down:
      return validate_top(sub16(view.next_line, lines - 1));
    case scan::home:
      return 0;
    case scan::end:
      return validate_top(sub16(doc.line_count(), lines));
    default:
      return view.page_top;
  }
}

}  // namespace docwrap

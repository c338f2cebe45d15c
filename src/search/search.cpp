#include "search/fold.h"
#include "viewer/viewer.h"

namespace docwrap {

// A first pass after search_pos up to search_end, then at most one wrap-around
// pass from line 1 up to wrap_end. Returns the proposed top line.
uint16_t Viewer::run_search() {
  const uint16_t line_count = doc.line_count();
  for (;;) {
    uint16_t line = add16(search.search_pos, 1);
    DocPos record = line < line_count ? doc.seek_line(line) : 0;
    // The first line of a pass is examined even at or past search_end.
    do {
      if (line < line_count) {
        LineRecord text = doc.read_record(record);
        LineMatch match = match_in_line(text);
        if (match.found) return place_match(line, match.index);
        record = text.next();
      }
      line = add16(line, 1);
    } while (line < search.search_end);

    if (search.wrap_pending == 0) break;
    search.search_pos = 0;
    search.wrap_pending = 0;
    search.search_end = search.wrap_end;
  }

  pc.char_output(kBell);
  clear_match_state();
  if (search.marker_search == 0) return view.page_top;
  search.marker_search = 0;
  return sub16(view.page_top, 1);  // 0 gives FFFFh, which store_top makes line 0
}

// The first line of the 24-line page that holds the match. Computed from the line
// itself rather than a one-byte page index, so that matches from line 6144 on
// still land on their own page and on a row 0..23.
uint16_t Viewer::place_match(uint16_t line, uint8_t index) {
  search.match_col = index;
  search.search_pos = line;
  uint16_t top = validate_top(static_cast<uint16_t>(line / kPageLines * kPageLines));
  search.match_row = static_cast<uint8_t>(line - top);
  search.highlight_on = 1;
  return top;
}

// The first occurrence of the pattern wholly inside the line; never across records.
// Only where the line holds the first letter, in either case, is the rest compared.
LineMatch Viewer::match_in_line(LineRecord line) const {
  const uint8_t n = find_field.count;
  if (n == 0 || n > line.length) return LineMatch{false, 0};
  const uint8_t first = fold(find_field.buffer[0]);
  const uint8_t capital = capital_of(first);
  const DocPos starts_end = line.text + line.length - n + 1;
  for (DocPos at = line.text;; ++at) {
    at = doc.first_of(at, starts_end, first, capital);
    if (at == starts_end) return LineMatch{false, 0};
    uint8_t k = 1;
    while (k < n && fold(doc.byte(at + k)) == fold(find_field.buffer[k])) ++k;
    if (k == n) return LineMatch{true, static_cast<uint8_t>(at - line.text)};
  }
}

}  // namespace docwrap

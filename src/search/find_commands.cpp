#include "search/fold.h"
#include "viewer/viewer.h"

namespace docwrap {

// The next line holding the marker byte, from the line after the last match or
// after the top of the page.
void Viewer::marker_jump(uint8_t marker) {
  search.marker_search = 1;
  find_field.count = 1;
  find_field.buffer[0] = marker;
  uint16_t start = add16(add16(view.page_top, search.match_row), 1);
  if (start >= doc.line_count()) start = 0;
  view.page_top = start;
  prepare_search();
}

// From the page on screen; at page top 0 a wrap-around still pending from earlier stays due.
void Viewer::prepare_search() {
  search.search_end = doc.line_count();
  search.search_pos = view.page_top;
  search.wrap_end = view.page_top;
  if (view.page_top != 0) search.wrap_pending = 1;
}

// Each capital lowered in its own place.
void Viewer::fold_search_text() {
  for (uint8_t i = 0; i < find_field.count; ++i) find_field.buffer[i] = fold(find_field.buffer[i]);
}

}  // namespace docwrap

#include "viewer/viewer.h"

namespace docwrap {

namespace {

constexpr uint8_t kFindLabel[] = " Find:              ";
constexpr uint16_t kFindLabelLength = 20;
static_assert(sizeof(kFindLabel) == kFindLabelLength + 1);

constexpr uint8_t kTextColumn = 40;

}  // namespace

// ESC ends the entry as Enter does: whatever was typed before it is searched for.
void Viewer::find_prompt() {
  set_cursor(kStatusRow, kFindLabelColumn);
  write_stdout(kFindLabel, kFindLabelLength);
  show_cursor();
  set_cursor(kStatusRow, kTextColumn);
  prompt_input(find_field);
  fold_search_text();
  redraw_status_line();
  hide_cursor();
  prepare_search();
}

}  // namespace docwrap

#include "viewer/viewer.h"

namespace docwrap {

namespace {

// Twenty cells: the label and the room for the text typed.
constexpr uint8_t kFindLabel[] = " Find:              ";
static_assert(text_length(kFindLabel) == 20);

constexpr uint8_t kTextColumn = 40;

}  // namespace

// ESC ends the entry as Enter does: whatever was typed before it is searched for.
void Viewer::find_prompt() {
  set_cursor(kStatusRow, kFindLabelColumn);
  write_stdout(kFindLabel, text_length(kFindLabel));
  show_cursor();
  set_cursor(kStatusRow, kTextColumn);
  prompt_input(find_field);
  fold_search_text();
  redraw_status_line();
  hide_cursor();
  prepare_search();
}

}  // namespace docwrap

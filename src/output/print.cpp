#include "viewer/viewer.h"

namespace docwrap {

namespace {
constexpr uint8_t kQuestionRow = 10;
constexpr uint8_t kQuestionColumn = 29;
constexpr uint8_t kFoldToLower = 0x20;
}  // namespace

// The folded answer has bit 5 set, so it is never ESC nor a movement key:
// the page is always drawn again at page_top.
KeyCode Viewer::print_document() {
  clear_page_area();
  set_cursor(kQuestionRow, kQuestionColumn);
  write_stdout(kPrinterReady, text_length(kPrinterReady));
  KeyCode answer = static_cast<KeyCode>(read_key() | kFoldToLower);
  if (low_byte(answer) == 'y') {
    view.next_line = 0;
    write_document(kPrinterHandle);
  }
  view.redraw = 1;
  view.restore_page = 1;
  return answer;
}

}  // namespace docwrap

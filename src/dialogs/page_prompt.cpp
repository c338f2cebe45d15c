#include "viewer/viewer.h"

namespace docwrap {

namespace {

// Eleven cells: the label and the room for the digits.
constexpr uint8_t kPageLabel[] = " Page:     ";
static_assert(text_length(kPageLabel) == 11);

constexpr uint8_t kLabelColumn = 44;
constexpr uint8_t kDigitsColumn = 51;

}  // namespace

// The opening digit only opens the prompt; it is not part of the number.
void Viewer::page_prompt() {
  show_cursor();
  draw_page_label();
  if (prompt_input(page_field)) {
    drop_key();  // the page on screen stays; redraw is still 0
    return;
  }
  view.next_line = parse_page_entry();
  redraw_status_line();
  hide_cursor();
  view.redraw = 1;
}

// Written through standard output, so it takes the colours already on the status row.
void Viewer::draw_page_label() {
  set_cursor(kStatusRow, kLabelColumn);
  write_stdout(kPageLabel, text_length(kPageLabel));
  set_cursor(kStatusRow, kDigitsColumn);
}

// An empty entry gives the page just drawn (or the last 24 lines); else the page typed.
uint16_t Viewer::parse_page_entry() {
  if (page_field.count == 0) {
    uint16_t d = sub16(view.next_line, kPageLines);
    return as_signed16(d) >= 0 ? d : 0;
  }
  uint16_t page = 0;
  uint16_t multiplier = 1;
  for (uint8_t i = page_field.count; i > 0; --i) {
    page = add16(page, static_cast<uint16_t>((page_field.buffer[i - 1] & 0x0F) * multiplier));
    multiplier = static_cast<uint16_t>(multiplier * 10);
  }
  return page_to_line(page);
}

// The page index is one byte: page 0 is index 255 and page 257 is page 1 again.
uint16_t Viewer::page_to_line(uint16_t page) {
  const uint8_t index = static_cast<uint8_t>(page - 1);
  return validate_top(static_cast<uint16_t>(index * kPageLines));
}

}  // namespace docwrap

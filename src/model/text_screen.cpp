#include "model/text_screen.h"

namespace docwrap {

namespace {

constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kNormalAttr = 0x07;
constexpr int kLastRow = TextScreen::kRows - 1;
constexpr int kLastColumn = TextScreen::kColumns - 1;

constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;

int cell_index(int row, int column) {
  return row * TextScreen::kColumns + column;
}

bool visible(int row, int column) {
  return row >= 0 && row < TextScreen::kRows && column >= 0 && column < TextScreen::kColumns;
}

}  // namespace

TextScreen::TextScreen(Adapter adapter) : adapter_(adapter) {
  for (int cell = 0; cell < kTextCells; ++cell) {
    cells_[cell * 2] = kBlank;
    cells_[cell * 2 + 1] = kNormalAttr;
  }
  // The BIOS's power-on cursor: lines 6-7 of the 8-line colour cell, 11-12 of the 14-line mono one.
  cursor_ =
      adapter == Adapter::colour ? CursorInfo{0, 0, 0x06, 0x07} : CursorInfo{0, 0, 0x0B, 0x0C};
}

void TextScreen::set_cursor_position(uint8_t row, uint8_t column) {
  cursor_.row = row;
  cursor_.column = column;
}

void TextScreen::set_cursor_shape(uint8_t start_line, uint8_t end_line) {
  cursor_.start_line = start_line;
  cursor_.end_line = end_line;
}

void TextScreen::scroll_window_up(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                                  uint8_t attr) {
  const int last_row = bottom < kLastRow ? bottom : kLastRow;
  const int last_column = right < kLastColumn ? right : kLastColumn;
  for (int row = top; row <= last_row; ++row) {
    for (int column = left; column <= last_column; ++column) {
      cells_[cell_index(row, column) * 2] = kBlank;
      cells_[cell_index(row, column) * 2 + 1] = attr;
    }
  }
}

void TextScreen::write_char_attr(uint8_t ch, uint8_t attr) {
  if (!visible(cursor_.row, cursor_.column)) return;
  cells_[cell_index(cursor_.row, cursor_.column) * 2] = ch;
  cells_[cell_index(cursor_.row, cursor_.column) * 2 + 1] = attr;
}

void TextScreen::write_char(uint8_t ch) {
  if (!visible(cursor_.row, cursor_.column)) return;
  cells_[cell_index(cursor_.row, cursor_.column) * 2] = ch;
}

// Only BEL, BS, LF and CR are controls to the BIOS teletype; TAB and NUL are glyphs.
void TextScreen::teletype(uint8_t byte) {
  switch (byte) {
    case kBell:
      ++bells_;
      break;
    case kBackspace:
      if (cursor_.column > 0) --cursor_.column;
      break;
    case kCarriageReturn:
      cursor_.column = 0;
      break;
    case kLineFeed:
      line_feed();
      break;
    default:
      put_teletype_char(byte);
      break;
  }
}

void TextScreen::put_teletype_char(uint8_t ch) {
  write_char(ch);
  if (cursor_.column < kLastColumn) {
    ++cursor_.column;
    return;
  }
  cursor_.column = 0;
  line_feed();
}

// At the bottom row the BIOS scrolls the screen and fills the new row with the
// attribute of the cell under the cursor.
void TextScreen::line_feed() {
  if (cursor_.row < kLastRow) {
    ++cursor_.row;
    return;
  }
  cursor_.row = kLastRow;
  const int column = cursor_.column < kColumns ? cursor_.column : kLastColumn;
  const uint8_t fill = attr_at(kLastRow, column);
  for (int cell = 0; cell < cell_index(kLastRow, 0); ++cell) {
    cells_[cell * 2] = cells_[(cell + kColumns) * 2];
    cells_[cell * 2 + 1] = cells_[(cell + kColumns) * 2 + 1];
  }
  scroll_window_up(kLastRow, 0, kLastRow, kLastColumn, fill);
}

// The retrace bit (with bit 0, display disabled) comes up on every second read.
uint8_t TextScreen::read_status_port() {
  ++status_reads_;
  return status_reads_ % 2 == 0 ? uint8_t(kRetraceBit | 0x01) : uint8_t(0x00);
}

// An EGA-class adapter with 256 KB: BH is the mono flag, BL the memory size code.
uint16_t TextScreen::ega_information(uint16_t /*preset*/) const {
  return adapter_ == Adapter::colour ? 0x0003 : 0x0103;
}

uint16_t TextScreen::equipment_list() const {
  return adapter_ == Adapter::colour ? 0x0020 : 0x0030;
}

}  // namespace docwrap

#include "viewer/viewer.h"

namespace docwrap {

namespace {

constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kEnter = 0x0D;
constexpr uint8_t kExtendedPrefix = 0x00;
constexpr uint8_t kBlank = 0x20;

bool within_bounds(const InputField& field, uint8_t byte) {
  return byte >= field.lowest && byte <= field.highest;
}

// The erase goes to the screen even when standard output is redirected; the
// blank keeps the cell's colours and the cursor stays on it for the next echo.
void erase_last_column(Pc& pc) {
  CursorInfo cursor = pc.read_cursor();
  uint8_t column = cursor.column == 0 ? 0 : static_cast<uint8_t>(cursor.column - 1);
  pc.set_cursor_position(cursor.row, column);
  pc.write_char(kBlank);
}

}  // namespace

// Reads one entry from the keyboard alone (the mouse is not polled); true when
// ESC ended it. count always says how many bytes of buffer the entry filled.
bool Viewer::prompt_input(InputField& field) {
  uint8_t stored = 0;
  bool cancelled = false;
  for (;;) {
    const uint8_t byte = pc.char_input();
    if (byte == kBackspace) {
      if (stored == 0) continue;
      --stored;
      erase_last_column(pc);
    } else if (byte == kEsc) {
      cancelled = true;
      break;
    } else if (byte == kEnter) {
      break;
    } else if (byte == kExtendedPrefix) {
      pc.char_input();  // the scan code: extended keys do nothing here
    } else if (!within_bounds(field, byte)) {
      // refused without a sound
    } else if (field.text_only != 0 && doc.is_mark(byte)) {
      pc.char_output(kBell);  // a character, but never one of this document's text
    } else {
      field.buffer[stored++] = byte;
      pc.char_output(byte);
      if (stored == field.max) break;  // a full field ends without Enter
    }
  }
  field.count = stored;
  return cancelled;
}

}  // namespace docwrap

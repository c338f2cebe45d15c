/*
 * Saves, hides and restores the cursor shape through settings; the save must precede any hide, or
 * show_cursor would restore a hidden cursor.
 */
#include "viewer/viewer.h"

namespace docwrap {

namespace {
// Bit 5 of the start line hides the cursor.
constexpr uint8_t kHiddenStartLine = 0x20;
}

void Viewer::save_cursor_shape() {
  CursorInfo cursor = pc.read_cursor();
  settings.saved_cursor_start = cursor.start_line;
  settings.saved_cursor_end = cursor.end_line;
}

void Viewer::hide_cursor() {
  pc.set_cursor_shape(kHiddenStartLine, 0x00);
}

void Viewer::show_cursor() {
  pc.set_cursor_shape(settings.saved_cursor_start, settings.saved_cursor_end);
}

void Viewer::set_cursor(uint8_t row, uint8_t column) {
  pc.set_cursor_position(row, column);
}

}  // namespace docwrap

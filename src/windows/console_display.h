// The TextScreen shown in the Windows console: a screen buffer of our own, made
// active while the viewer runs, so that the console's own buffer (its size,
// colours, cursor and text) is left exactly as it was and comes back whole. Each
// paint writes the rows that changed as one rectangle of cells (WriteConsoleOutputW):
// CP437 bytes as their glyphs, the attribute byte as the console's attribute
// word, which has the PC's colour order. The 80x24 rule and the centring are the
// terminal's (terminal/screen_view.h).
#pragma once

#include <windows.h>

#include <vector>

#include "model/text_screen.h"

namespace docwrap {

class ConsoleDisplay {
 public:
  ConsoleDisplay() = default;
  ~ConsoleDisplay() { close(); }
  ConsoleDisplay(const ConsoleDisplay&) = delete;
  ConsoleDisplay& operator=(const ConsoleDisplay&) = delete;

  // Our buffer made active on the console's output; false without a console.
  bool open();
  // The console's own buffer active again. Safe from the console's control
  // handler, which runs on a thread of its own.
  void close();
  bool active() const { return buffer_ != INVALID_HANDLE_VALUE; }

  // The window's size differs from the one last painted for: the next paint
  // takes it and redraws everything.
  bool size_changed() const;
  void paint(const TextScreen& model);
  // The bell rings at the next paint.
  void ring() { bell_due_ = true; }
  // Where PC row 0, column 0 stands in the console, for the mouse.
  int origin_column() const { return left_; }
  int origin_row() const { return top_ - first_row_; }

 private:
  COORD window_size() const;
  void take_size();
  void paint_cells(const TextScreen& model);
  void paint_notice();
  void paint_cursor(const TextScreen& model);

  HANDLE original_ = INVALID_HANDLE_VALUE;  // the console's own buffer (CONOUT$)
  HANDLE buffer_ = INVALID_HANDLE_VALUE;    // ours
  COORD size_ = {0, 0};
  WORD own_colours_ = 0x07;  // the console's own buffer's
  bool fits_ = false;
  int top_ = 0, left_ = 0, first_row_ = 0, view_rows_ = 0;
  std::vector<CHAR_INFO> shown_;  // what our buffer holds, by cell
  bool whole_ = true;             // the next paint writes every cell
  bool bell_due_ = false;
  int cursor_row_ = -1, cursor_column_ = -1, cursor_size_ = -1;
  int cursor_shown_ = -1;
};

// The console attribute word that shows a PC attribute on the adapter.
WORD console_attribute(uint8_t attr, bool mono, bool bright_backgrounds);

}  // namespace docwrap

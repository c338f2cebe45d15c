// The TextScreen drawn in a real terminal with ncursesw: the 80x25 cells at the
// top left in their CP437 glyphs and PC colours, the border colour around them,
// the cursor as the model has it. Only cells that changed since the last paint
// are sent, in one write unless they outgrow the library's buffer (the cursor
// shown or hidden and the bell go at once, on their own). A terminal below
// 80x25 gets a one-line notice instead.
#pragma once

#include <sys/ioctl.h>
#include <termios.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/text_screen.h"

struct screen;

namespace docwrap {

class TerminalDisplay {
 public:
  struct Capabilities {
    bool usable;  // terminfo knows the type and it can address the cursor
    bool mouse;   // the type reports mouse events
  };
  // What terminfo says about $TERM, without touching the terminal.
  static Capabilities probe(int fd);

  TerminalDisplay() = default;
  ~TerminalDisplay() { close(); }
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Switches the terminal on fd to the alternate screen. quiet_line_mode: keys are
  // not read from this terminal, so only its echo and line editing are turned off.
  // grow: a terminal below 80x25 is asked to become that large (CSI 8 t).
  bool open(int fd, bool quiet_line_mode, bool grow = false);
  // The previous screen back (a terminal without one is cleared), the size it
  // had if it grew when asked, the cursor visible, the line mode as it was.
  void close();
  bool active() const { return screen_ != nullptr; }
  // While active: the bytes by which close() gives the terminal back, for a
  // signal handler that may only write them.
  std::string leave_sequence() const;

  // The terminal's size differs from the one last taken.
  bool size_changed() const;
  // Takes the terminal's new size; the next paint redraws everything.
  void resize();
  // The next paint redraws the whole terminal, whatever it shows now.
  void repaint();
  void paint(const TextScreen& model);
  // The bell rings at the next paint, once however many bells came before it.
  void ring();

 private:
  void paint_cells(const TextScreen& model);
  void paint_border(uint8_t colour);
  void paint_cursor(const TextScreen& model);
  void show_size_notice();
  void draw(int row, int column, uint8_t ch, uint8_t attr, bool mono, bool bright);
  void invalidate();
  void init_colours();
  void ask_size(int height, int width);
  // From terminfo's entry for the terminal being shown.
  static bool has_alternate_screen();
  static std::string clear_sequence();
  static std::string capability(const char* name);  // "" where the entry has none

  int fd_ = -1;
  ::screen* screen_ = nullptr;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  bool line_mode_changed_ = false;
  bool alternate_screen_ = false;
  winsize asked_ = {};  // the size asked for, or rows 0
  winsize found_ = {};  // the size before that
  termios saved_mode_ = {};
  int colours_ = 0;
  bool encodable_[256] = {};  // the locale can encode the byte's Unicode glyph

  // What the terminal shows now, to send only changes.
  bool valid_ = false;
  uint16_t shown_[TextScreen::kVisibleCells] = {};
  bool shown_bright_ = false;
  int shown_border_ = -1;
  int shown_cursor_ = -1;  // curs_set value
  bool notice_shown_ = false;
  bool bell_due_ = false;
};

}  // namespace docwrap

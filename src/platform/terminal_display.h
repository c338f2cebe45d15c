// The TextScreen drawn in a real terminal from terminfo's strings: the 80x25
// cells in their CP437 glyphs and PC colours, centred in a larger terminal on
// its own background, the cursor as the model has it. Each paint sends only the
// difference between the model and what the terminal shows, in one buffer and
// one write: the cheapest cursor moves, one SGR per change of style, a one-line
// scroll as a scroll. A terminal of exactly 24 rows shows rows 0-23, or 1-24
// while the status row is in use (the cursor shown on it); a smaller one gets a
// notice instead.
#pragma once

#include <sys/ioctl.h>
#include <termios.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/attribute_style.h"
#include "platform/key_decoder.h"
#include "platform/text_screen.h"

namespace docwrap {

// What the display sends, from terminfo's entry for the terminal; "" where it has none.
struct TerminalStrings {
  std::string enter_screen, leave_screen, enable_line_drawing, clear, clear_to_end;
  std::string erase_characters;                  // with a parameter
  std::string cursor_to, right, left, up, down;  // each with a parameter
  std::string scroll_region, scroll_up, scroll_down;
  std::string hide_cursor, show_cursor, ring_bell;
  std::string reset, bold, blink, underline, reverse, foreground, background;
  std::string line_drawing_on, line_drawing_off, line_drawing_map;
  bool erase_in_colour = false;  // bce: clears take the current background
  bool wraps_at_margin = false;  // am without xenl: the bottom-right cell would scroll
  int colours = 0;
  int entry_rows = 0, entry_columns = 0;  // the entry's own size, for a terminal that reports none
};

class TerminalDisplay {
 public:
  // What terminfo says about $TERM, from one load of its entry.
  struct Capabilities {
    bool usable = false;  // terminfo knows the type and it can address the cursor
    bool mouse = false;   // the type reports mouse events
    TerminalStrings strings;
    std::vector<KeySequence> keys;  // what the type's keys send, for the key decoder
  };
  // Without touching the terminal.
  static Capabilities probe(int fd);

  TerminalDisplay() = default;
  ~TerminalDisplay() { close(); }
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Switches the terminal on fd to the alternate screen. quiet_line_mode: keys are
  // not read from this terminal, so only its echo and line editing are turned off.
  // grow: a terminal too small for the screen is asked to become 80x25 (CSI 8 t).
  // strings: what probe() found for the terminal. own: fd is a description of the
  // terminal no other program shares, so it may be made non-blocking while open.
  bool open(int fd, const TerminalStrings& strings, bool quiet_line_mode, bool grow = false,
            bool own = false);
  bool open(int fd, bool quiet_line_mode, bool grow = false) {
    return open(fd, probe(fd).strings, quiet_line_mode, grow);
  }
  // The previous screen back (a terminal without one is cleared), the size it
  // had if it grew when asked, the cursor visible, the line mode as it was.
  void close();
  bool active() const { return fd_ >= 0; }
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

  // Below this the notice shows instead of the screen.
  static constexpr int kLeastRows = TextScreen::kRows - 1;
  static constexpr int kLeastColumns = TextScreen::kColumns;
  // The notice's wording for a terminal of this size, cut into lines that fit it.
  static std::string size_notice(int columns, int rows);

 private:
  static constexpr int kRows = TextScreen::kRows;
  static constexpr int kColumns = TextScreen::kColumns;

  // How one attribute byte is drawn.
  struct Style {
    TerminalStyle look;
    bool invisible;
  };

  static TerminalStrings load_strings();
  static std::string with_parameters(const std::string& capability, int first, int second = 0);

  void take_size();
  void build_glyphs();
  void build_styles(bool mono, bool bright);
  void invalidate();
  void show_size_notice();
  void paint_cells(const TextScreen& model);
  void clear_terminal(const uint16_t* wanted, int view_rows);
  bool scroll_rows(const uint16_t* wanted, int view_rows);
  void paint_row(int row, const uint16_t* wanted);
  bool put_cell(int row, int column, uint16_t cell);  // false: left as it was
  std::string move_sequence(int row, int column) const;
  size_t sent_size(const std::string& bytes) const;
  std::string cursor_to(int row, int column) const;
  const std::string& step(const std::string& capability, int count) const;
  const std::string& scroll_region(int top, int bottom) const;
  void move_to(int row, int column);
  void set_style(uint8_t attr);
  void set_line_drawing(bool on);
  void paint_cursor(const TextScreen& model, int first_row, int view_rows);
  void send(bool to_the_end = false);
  std::string leave_bytes() const;  // close()'s bytes but the old size
  void ask_size(int height, int width);

  int fd_ = -1;
  bool nonblocking_ = false;  // fd_ made non-blocking by open(), and blocking again by close()
  TerminalStrings caps_;
  bool line_mode_changed_ = false;
  winsize asked_ = {};  // the size asked for, or rows 0
  winsize found_ = {};  // the size before that
  termios saved_mode_ = {};
  int rows_ = 0, columns_ = 0;
  bool newline_returns_ = false;  // the terminal's output turns LF into CR LF

  // Per byte: its glyph in the locale's encoding, and whether it is a line-drawing letter.
  std::string glyph_[256];
  bool glyph_line_[256] = {};
  // Per attribute, for the adapter and backgrounds they were built for.
  Style style_[256] = {};
  int styles_for_ = -1;  // mono * 2 + bright
  int colours_ = 0;      // 16, 8 or 0
  std::string foreground_[16], background_[16];

  // The moves made so far, for the terminal's size: cursor_to by row and column of
  // the view, the relative moves by their capability and distance, the scroll regions.
  static constexpr int kFarthestStep = 2 * kColumns;  // a CR's move right goes no further
  struct Moves {
    std::string cursor_to[kRows * kColumns];
    std::string far;  // a step further than kFarthestStep, made anew each time
    struct Steps {
      const std::string* capability;
      std::vector<std::string> by_count;
    };
    std::vector<Steps> steps;                          // a few: right, left, up, down, erase
    std::vector<std::pair<int, std::string>> regions;  // top row * 10000h + bottom row
    size_t shortest_cursor_to = 0;                     // 0: not measured yet
  };
  mutable Moves moves_;

  // What the terminal shows now, to send only changes.
  std::string out_;
  uint16_t shown_[kRows * kColumns] = {};  // by terminal row of the view
  int shown_first_ = -1;                   // the PC row at the view's top
  // The model's rows as cells to show, by PC row, and the model bytes they were
  // made from: a row is made again only when its bytes changed.
  uint16_t wanted_[kRows * kColumns] = {};
  uint8_t wanted_from_[kRows * kColumns * 2] = {};
  bool wanted_made_ = false;
  // By row of the view: the row shows its wanted cells, and neither has changed
  // since: a frame need not look at it.
  uint32_t in_step_ = 0;
  bool in_step(int row) const { return (in_step_ >> row & 1) != 0; }
  int top_ = 0, left_ = 0;  // where the view starts on the terminal
  int cursor_row_ = -1, cursor_column_ = -1;
  static constexpr int kUnknownStyle = -1;
  static constexpr int kPlainStyle = -2;  // the terminal's own, after a reset
  int style_attr_ = kUnknownStyle;        // else the attribute whose style is in effect
  bool line_drawing_ = false;
  int shown_cursor_ = -1;  // 1 visible, 0 hidden, -1 unknown
  bool cleared_ = false;
  bool notice_shown_ = false;
  bool bell_due_ = false;
};

}  // namespace docwrap

// The frames of a terminal, from terminfo's strings: the 80x25 cells of a
// TextScreen in their CP437 glyphs and PC colours, centred in a larger terminal on
// its own background, the cursor as the model has it. Each frame is the
// difference between the model and what the terminal shows: the cheapest cursor
// moves, one SGR per change of style, a line scrolled as a scroll. A terminal of
// exactly 24 rows shows rows 0-23, or 1-24 while the status row is in use (the
// cursor shown on it); a smaller one gets a notice instead. Bytes only: the
// writer owns no terminal (TerminalDisplay sends them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/text_screen.h"
#include "terminal/attribute_style.h"
#include "terminal/screen_view.h"

namespace docwrap {

// What the writer sends, from terminfo's entry for the terminal; "" where it has none.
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

class FrameWriter {
 public:
  // Below this the notice shows instead of the screen (terminal/screen_view.h).
  static constexpr int kLeastRows = ScreenView::kLeastRows;
  static constexpr int kLeastColumns = ScreenView::kLeastColumns;

  // For a terminal with these strings, showing glyphs in the locale's encoding
  // (LC_CTYPE as it is now); newline_returns: its output turns LF into CR LF.
  FrameWriter(const TerminalStrings& strings, bool newline_returns);

  // The terminal's size; the next frame redraws everything.
  void set_size(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The next frame redraws the whole terminal, whatever it shows now.
  void forget();
  // Appends the bytes that make the terminal show the model.
  void frame(const TextScreen& model, std::string& out);
  // The bytes that give the terminal back: line drawing off where it is on, the
  // style reset, the cursor shown, the previous screen (or the terminal cleared).
  std::string leave_bytes() const;
  const TerminalStrings& strings() const { return caps_; }

 private:
  static constexpr int kRows = TextScreen::kRows;
  static constexpr int kColumns = TextScreen::kColumns;

  // How one attribute byte is drawn.
  struct Style {
    TerminalStyle look;
    bool invisible;
  };
  // The adapter and backgrounds the styles were built for.
  struct StyleSet {
    bool mono;
    bool bright;
    bool operator==(const StyleSet&) const = default;
  };
  // The style in effect on the terminal.
  struct StyleInEffect {
    enum class Kind : uint8_t { unknown, plain, attribute };  // plain: the terminal's own
    Kind kind = Kind::unknown;
    uint8_t attr = 0;
    bool is(uint8_t a) const { return kind == Kind::attribute && attr == a; }
  };
  enum class CursorShown : uint8_t { unknown, hidden, visible };

  void build_glyphs();
  void build_styles(StyleSet set);
  void show_size_notice();
  void paint_cells(const TextScreen& model);
  void clear_terminal(const uint16_t* wanted, int view_rows);
  void scroll_rows(const uint16_t* wanted, int view_rows);
  void paint_row(int row, const uint16_t* wanted);
  bool put_cell(int row, int column, uint16_t cell);  // false: left as it was
  std::string move_sequence(int row, int column) const;
  size_t sent_size(const std::string& bytes) const;
  void move_to(int row, int column);
  void set_style(uint8_t attr);
  void append_reset();
  void set_line_drawing(bool on);
  void paint_cursor(const TextScreen& model, int first_row, int view_rows);

  TerminalStrings caps_;
  bool newline_returns_;
  std::string* out_ = nullptr;  // the frame's bytes, while frame() runs
  int rows_ = 0, columns_ = 0;
  size_t shortest_cursor_to_ = 0;  // the move to the top left: no absolute move is shorter

  // Per byte: its glyph in the locale's encoding, and whether it is a line-drawing letter.
  std::string glyph_[256];
  bool glyph_line_[256] = {};
  Style style_[256] = {};
  std::optional<StyleSet> styles_for_;
  int colours_ = 0;  // 16, 8 or 0
  std::string foreground_[16], background_[16];

  // What the terminal shows now, to send only changes.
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
  int top_ = 0, left_ = 0;                    // where the view starts on the terminal
  int cursor_row_ = -1, cursor_column_ = -1;  // -1: not known
  StyleInEffect style_in_effect_;
  bool line_drawing_ = false;
  CursorShown shown_cursor_ = CursorShown::unknown;
  bool cleared_ = false;
  bool notice_shown_ = false;
};

}  // namespace docwrap

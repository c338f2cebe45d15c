#include "terminal/frame_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "terminal/terminfo_parameters.h"

namespace docwrap {

namespace {

// What the terminal shows is not known: a cell of byte 00h, which a wanted cell never
// is (00h is drawn as the blank it looks like).
constexpr uint16_t kUnknownCell = 0x0000;
// A run of unchanged cells this long or shorter may be written again instead of skipped.
constexpr int kLongestRewrite = 8;
// Blank cells cleared with one erase, from this many on (inside a row, only where
// the erase and the move past it cost less than the blanks).
constexpr int kShortestErase = 4;

uint8_t char_of(uint16_t cell) {
  return static_cast<uint8_t>(cell >> 8);
}
uint8_t attr_of(uint16_t cell) {
  return static_cast<uint8_t>(cell & 0xFF);
}

// A relative move of count steps; none for 0.
std::string steps(const std::string& capability, int count) {
  return count == 0 ? std::string() : with_parameters(capability, count);
}

// Strings of attributes and colours as one: their SGR sequences merged into a
// single one at the end, anything else (a character set switch) kept before it.
class Rendition {
 public:
  void add(const std::string& piece) {
    size_t i = 0;
    while (i < piece.size()) {
      if (piece[i] == '\x1b' && i + 1 < piece.size() && piece[i + 1] == '[') {
        size_t end = piece.find_first_not_of("0123456789;", i + 2);
        if (end != std::string::npos && piece[end] == 'm') {
          std::string parameters = piece.substr(i + 2, end - i - 2);
          if (!parameters_.empty()) parameters_ += ';';
          parameters_ += parameters.empty() ? "0" : parameters;
          i = end + 1;
          continue;
        }
      }
      other_ += piece[i++];
    }
  }
  void append_to(std::string& out) const {
    out += other_;
    if (!parameters_.empty()) out += "\x1b[" + parameters_ + "m";
  }

 private:
  std::string other_;
  std::string parameters_;
};

}  // namespace

void FrameWriter::set_size(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  forget();
}

void FrameWriter::frame(const TextScreen& model, std::string& out) {
  out_ = &out;
  if (rows_ < kLeastRows || columns_ < kLeastColumns) {
    show_size_notice();
  } else {
    if (notice_shown_) forget();
    paint_cells(model);
  }
  out_ = nullptr;
}

void FrameWriter::append_reset() {
  Rendition reset;
  reset.add(caps_.reset);
  reset.append_to(*out_);
}

void FrameWriter::forget() {
  cleared_ = false;
  notice_shown_ = false;
  std::fill(std::begin(shown_), std::end(shown_), kUnknownCell);
  shown_first_ = -1;
  cursor_row_ = cursor_column_ = -1;
  style_in_effect_ = {};
  shown_cursor_ = CursorShown::unknown;
}

void FrameWriter::paint_cells(const TextScreen& model) {
  const bool mono = model.adapter() == TextScreen::Adapter::mono;
  const StyleSet set{mono, !mono && model.bright_backgrounds()};
  if (styles_for_ != set) {
    build_styles(set);
    styles_for_ = set;
    std::fill(std::begin(shown_), std::end(shown_), kUnknownCell);
    in_step_ = 0;
    style_in_effect_ = {};
  }
  const ScreenView view = screen_view(model, columns_, rows_);
  const int view_rows = view.rows;
  const int first = view.first_row;
  top_ = view.top;
  left_ = view.left;
  const size_t row_bytes = kColumns * 2;
  uint32_t remade = 0;
  // Most frames change the status row alone or every page row: the page's rows
  // are compared at once first.
  const bool page_as_made =
      wanted_made_ && std::memcmp(model.memory(), wanted_from_, kPageLines * row_bytes) == 0;
  // A page moved by one line (Up, Down) keeps the other rows made: they move along.
  const size_t kept = (kPageLines - 1) * row_bytes;
  if (wanted_made_ && !page_as_made) {
    const int by = std::memcmp(model.memory(), wanted_from_ + row_bytes, kept) == 0   ? 1
                   : std::memcmp(model.memory() + row_bytes, wanted_from_, kept) == 0 ? -1
                                                                                      : 0;
    if (by != 0) {
      const int to = by > 0 ? 0 : 1;
      std::memmove(wanted_from_ + to * row_bytes, wanted_from_ + (to + by) * row_bytes, kept);
      std::memmove(wanted_ + to * kColumns, wanted_ + (to + by) * kColumns,
                   (kPageLines - 1) * kColumns * sizeof(uint16_t));
      remade = ((1u << (kPageLines - 1)) - 1) << to;
    }
  }
  for (int row = page_as_made ? kPageLines : 0; row < kRows; ++row) {
    const uint8_t* from = model.memory() + row * row_bytes;
    uint8_t* made_from = wanted_from_ + row * row_bytes;
    if (wanted_made_ && std::memcmp(from, made_from, row_bytes) == 0) continue;
    remade |= 1u << row;
    std::memcpy(made_from, from, row_bytes);
    // 00h and the blank look alike: as one, they need not be drawn over each other.
    // Made in a local row, which the compiler knows aliases nothing, and copied.
    uint16_t cells[kColumns];
    for (int i = 0; i < kColumns; ++i) {
      const uint8_t ch = made_from[i * 2];
      cells[i] = static_cast<uint16_t>((ch == 0 ? ' ' : ch) << 8 | made_from[i * 2 + 1]);
    }
    std::memcpy(wanted_ + row * kColumns, cells, sizeof cells);
  }
  wanted_made_ = true;
  in_step_ = first == shown_first_ ? in_step_ & ~(remade >> first) : 0;
  const uint16_t* wanted = wanted_ + first * kColumns;
  if (!cleared_) clear_terminal(wanted, view_rows);
  scroll_rows(wanted, view_rows);
  shown_first_ = first;
  for (int row = 0; row < view_rows; ++row) {
    if (!in_step(row)) paint_row(row, wanted + row * kColumns);
  }
  paint_cursor(model, first, view_rows);
}

// Where the screen fills the terminal and clears take the current background,
// the clear uses the attribute of most of the page's blanks: they need no drawing.
void FrameWriter::clear_terminal(const uint16_t* wanted, int view_rows) {
  set_line_drawing(false);
  const int cells = view_rows * kColumns;
  const bool filled = !caps_.clear.empty() && caps_.erase_in_colour && top_ == 0 && left_ == 0 &&
                      rows_ == view_rows && columns_ == kColumns;
  int common = -1;
  if (filled) {
    int counts[256] = {};
    for (int i = 0; i < cells; ++i) counts[attr_of(wanted[i])] += char_of(wanted[i]) == ' ';
    common = static_cast<int>(std::max_element(std::begin(counts), std::end(counts)) - counts);
    const Style& style = style_[common];
    if (style.look.underline || style.look.reverse) common = -1;
  }
  // The reset and the clear's colour in one SGR.
  if (common >= 0) {
    style_in_effect_ = {};
    set_style(static_cast<uint8_t>(common));
  } else {
    append_reset();
    style_in_effect_.kind = StyleInEffect::Kind::plain;
  }
  *out_ += caps_.clear;  // which homes the cursor, where the entry has one
  cleared_ = true;
  in_step_ = 0;
  cursor_row_ = cursor_column_ = caps_.clear.empty() ? -1 : 0;
  if (common >= 0) {
    std::fill(shown_, shown_ + cells, static_cast<uint16_t>(' ' << 8 | common));
  }
}

// Rows that moved up or down since the last paint, found in the model: the
// terminal scrolls them instead of drawing them again.
void FrameWriter::scroll_rows(const uint16_t* wanted, int view_rows) {
  if (left_ != 0 || columns_ != kColumns) return;  // a scroll moves whole terminal rows
  if (caps_.scroll_up.empty() || caps_.scroll_down.empty()) return;
  const size_t row_bytes = kColumns * sizeof(uint16_t);
  int changed = 0;
  for (int row = 0; row < view_rows; ++row) {
    changed += !in_step(row) &&
               std::memcmp(wanted + row * kColumns, shown_ + row * kColumns, row_bytes) != 0;
  }
  if (changed < 3) return;  // a scroll saves nothing there
  // Rows that differ mostly differ in their first cells: those are looked at first.
  auto same = [&](int wanted_row, int shown_row) {
    const uint16_t* a = wanted + wanted_row * kColumns;
    const uint16_t* b = shown_ + shown_row * kColumns;
    return std::memcmp(a, b, row_bytes) == 0;
  };
  // A row on the terminal's bottom-right cell, where it is never written, is carried
  // along but for that cell, which is drawn after the scroll.
  const int unwritten = caps_.wraps_at_margin && top_ + view_rows == rows_ ? view_rows - 1 : -1;
  auto carried = [&](int wanted_row, int shown_row) {
    if (shown_row != unwritten) return same(wanted_row, shown_row);
    return std::memcmp(wanted + wanted_row * kColumns, shown_ + shown_row * kColumns,
                       row_bytes - sizeof(uint16_t)) == 0;
  };
  int start = 0;
  while (start < view_rows && same(start, start)) ++start;
  if (start >= view_rows - 1) return;

  // The shift that saves the most rows from being drawn again, in one run from the
  // first changed row; a row that is blank throughout saves too little to count.
  int best_shift = 0, best_saved = 1, best_run = 0;
  for (int shift = -(view_rows - 1 - start); shift < view_rows - start; ++shift) {
    if (shift == 0) continue;
    const int step = std::abs(shift);
    int run = 0, saved = 0;
    // Up: the wanted row r is the shown row r + step; down: r + step is r.
    for (int r = start; r + step < view_rows; ++r, ++run) {
      const int row = shift > 0 ? r : r + step;
      if (shift > 0 ? !carried(r, r + step) : !carried(r + step, r)) break;
      const uint16_t* cells = wanted + row * kColumns;
      // Blank throughout: each cell as the one after it.
      saved +=
          !same(row, row) && std::memcmp(cells, cells + 1, (kColumns - 1) * sizeof(uint16_t)) != 0;
    }
    if (saved > best_saved) {
      best_shift = shift;
      best_saved = saved;
      best_run = run;
    }
  }
  if (best_shift == 0) return;
  const int step = std::abs(best_shift);
  const int last = start + best_run + step - 1;  // the region's bottom row
  const int region_top = top_ + start;
  const int region_bottom = top_ + last;
  const bool whole = region_top == 0 && region_bottom == rows_ - 1;
  if (!whole && caps_.scroll_region.empty()) return;

  // A scroll region homes the cursor; the scrolled-in lines take the current background.
  if (!whole) *out_ += with_parameters(caps_.scroll_region, region_top, region_bottom);
  cursor_row_ = cursor_column_ = -1;
  move_to(best_shift > 0 ? region_bottom : region_top, left_);
  for (int i = 0; i < step; ++i) *out_ += best_shift > 0 ? caps_.scroll_up : caps_.scroll_down;
  if (!whole) *out_ += with_parameters(caps_.scroll_region, 0, rows_ - 1);
  cursor_row_ = cursor_column_ = -1;

  uint16_t* rows = shown_ + start * kColumns;
  const size_t moved = static_cast<size_t>(best_run) * row_bytes;
  if (best_shift > 0) {
    std::memmove(rows, rows + step * kColumns, moved);
    std::fill(rows + best_run * kColumns, shown_ + (last + 1) * kColumns, kUnknownCell);
  } else {
    std::memmove(rows + step * kColumns, rows, moved);
    std::fill(rows, rows + step * kColumns, kUnknownCell);
  }
  // The rows moved were found to be the wanted ones; no other row is known to be.
  in_step_ = ((1u << best_run) - 1) << (best_shift > 0 ? start : start + step);
  if (unwritten >= 0 && best_shift > 0 && unwritten - step < start + best_run) {
    in_step_ &= ~(1u << (unwritten - step));
  }
}

// The row shows what is wanted when it returns.
void FrameWriter::paint_row(int row, const uint16_t* wanted) {
  in_step_ |= 1u << row;
  uint16_t* shown = shown_ + row * kColumns;
  if (std::memcmp(wanted, shown, kColumns * sizeof(uint16_t)) == 0) return;
  const int terminal_row = top_ + row;

  // Blanks of one attribute up to the terminal's right edge: one erase clears them.
  int erase_from = kColumns;
  const uint16_t last = wanted[kColumns - 1];
  const Style& last_style = style_[attr_of(last)];
  const bool blank = last_style.invisible || glyph_[char_of(last)] == " ";
  if (blank && caps_.erase_in_colour && !caps_.clear_to_end.empty() &&
      left_ + kColumns == columns_ && !last_style.look.underline && !last_style.look.reverse) {
    int from = kColumns - 1;
    while (from > 0 && wanted[from - 1] == last) --from;
    if (kColumns - from >= kShortestErase &&
        std::memcmp(wanted + from, shown + from, (kColumns - from) * sizeof(uint16_t)) != 0) {
      erase_from = from;
    }
  }

  for (int column = 0; column < erase_from; ++column) {
    if (wanted[column] == shown[column]) continue;
    // A few unchanged cells cost less written again than skipped, in the style in
    // effect or in the one the changed cell sets anyway.
    const int at = cursor_column_ - left_;
    if (cursor_row_ == terminal_row && at >= 0 && at < column && column - at <= kLongestRewrite) {
      const Style& in_effect = style_in_effect_.kind == StyleInEffect::Kind::attribute
                                   ? style_[style_in_effect_.attr]
                                   : style_[attr_of(wanted[column])];
      bool cheaper = true;
      size_t bytes = 0;
      for (int c = at; c < column && cheaper; ++c) {
        const uint16_t cell = wanted[c];
        const Style& style = style_[attr_of(cell)];
        const bool as_now = style.look == in_effect.look && style.invisible == in_effect.invisible;
        cheaper = (as_now || attr_of(cell) == attr_of(wanted[column])) &&
                  glyph_line_[char_of(cell)] == line_drawing_;
        bytes += glyph_[char_of(cell)].size();
      }
      if (cheaper && bytes < sent_size(move_sequence(terminal_row, left_ + column))) {
        for (int c = at; c < column; ++c) put_cell(terminal_row, left_ + c, wanted[c]);
      }
    }
    // A long run of blanks in one colour inside the row: erased, not written.
    const Style& style = style_[attr_of(wanted[column])];
    if (char_of(wanted[column]) == ' ' && caps_.erase_in_colour &&
        !caps_.erase_characters.empty() && !style.look.underline && !style.look.reverse) {
      int end = column + 1;
      while (end < erase_from && wanted[end] == wanted[column]) ++end;
      if (end - column >= kShortestErase &&
          static_cast<size_t>(end - column) >
              with_parameters(caps_.erase_characters, end - column).size() +
                  with_parameters(caps_.right, end - column).size()) {
        move_to(terminal_row, left_ + column);
        set_style(attr_of(wanted[column]));
        *out_ += with_parameters(caps_.erase_characters, end - column);
        std::copy(wanted + column, wanted + end, shown + column);
        column = end - 1;
        continue;
      }
    }
    shown[column] =
        put_cell(terminal_row, left_ + column, wanted[column]) ? wanted[column] : kUnknownCell;
  }
  if (erase_from < kColumns) {
    move_to(terminal_row, left_ + erase_from);
    set_style(attr_of(last));
    *out_ += caps_.clear_to_end;
    std::copy(wanted + erase_from, wanted + kColumns, shown + erase_from);
  }
}

// Inlined: a frame calls it for every cell it changes.
[[gnu::always_inline]] inline bool FrameWriter::put_cell(int row, int column, uint16_t cell) {
  // Where the terminal would scroll after its bottom-right cell, that cell stays as it is.
  if (caps_.wraps_at_margin && row == rows_ - 1 && column == columns_ - 1) return false;
  // Most cells follow the one before in its style: no call for those.
  if (row != cursor_row_ || column != cursor_column_) move_to(row, column);
  if (!style_in_effect_.is(attr_of(cell))) set_style(attr_of(cell));
  const uint8_t ch = char_of(cell);
  if (style_[attr_of(cell)].invisible) {
    set_line_drawing(false);
    *out_ += ' ';
  } else {
    set_line_drawing(glyph_line_[ch]);
    const std::string& glyph = glyph_[ch];
    if (glyph.size() == 1) {
      *out_ += glyph[0];
    } else {
      *out_ += glyph;
    }
  }
  if (++cursor_column_ >= columns_) cursor_row_ = cursor_column_ = -1;  // at the margin
  return true;
}

// The shortest way there: the terminal's absolute move, relative moves, or CR LF.
// Each way is weighed by its pieces; only the cheapest is put together.
std::string FrameWriter::move_sequence(int row, int column) const {
  if (cursor_row_ < 0 || cursor_column_ < 0) return with_parameters(caps_.cursor_to, row, column);
  enum class Way { none, relative, return_first, feeds_only, absolute };
  Way way = Way::none;
  size_t best = 0;
  auto consider = [&](Way candidate, size_t cost, bool possible) {
    if (possible && (way == Way::none || cost < best)) {
      way = candidate;
      best = cost;
    }
  };
  const int rows_down = row - cursor_row_;
  const int columns_right = column - cursor_column_;
  const std::string& vertical = rows_down > 0 ? caps_.down : caps_.up;
  const std::string& horizontal = columns_right > 0 ? caps_.right : caps_.left;
  const std::string up_down = steps(vertical, std::abs(rows_down));
  const std::string sideways = steps(horizontal, std::abs(columns_right));
  consider(Way::relative, sent_size(up_down) + sent_size(sideways),
           (rows_down == 0 || !vertical.empty()) && (columns_right == 0 || !horizontal.empty()));
  // CR, then LF for each row down (never past the last row: the target is on screen);
  // where the terminal's output turns LF into CR LF, the LFs alone.
  std::string to_column;
  if (rows_down >= 0 && rows_down <= 4) {
    to_column = steps(caps_.right, column);
    const size_t feeds = static_cast<size_t>(rows_down) * (newline_returns_ ? 2 : 1);
    const bool right_possible = column == 0 || !caps_.right.empty();
    consider(Way::return_first, 1 + feeds + sent_size(to_column), right_possible);
    consider(Way::feeds_only, feeds + sent_size(to_column),
             right_possible && rows_down > 0 && newline_returns_);
  }
  // The absolute move is made (tiparm) only where it could be shorter: the one to
  // the top left, with the fewest digits, is the shortest there is.
  std::string absolute;
  if (way == Way::none || best > shortest_cursor_to_) {
    absolute = with_parameters(caps_.cursor_to, row, column);
    consider(Way::absolute, sent_size(absolute), true);
  }
  const std::string feeds(static_cast<size_t>(std::max(rows_down, 0)), '\n');
  switch (way) {
    case Way::relative:
      return up_down + sideways;
    case Way::return_first:
      return "\r" + feeds + to_column;
    case Way::feeds_only:
      return feeds + to_column;
    default:
      return absolute;
  }
}

// What the bytes cost on the line: an LF the terminal's output turns into CR LF is two.
size_t FrameWriter::sent_size(const std::string& bytes) const {
  return bytes.size() + (newline_returns_ ? std::count(bytes.begin(), bytes.end(), '\n') : 0);
}

void FrameWriter::move_to(int row, int column) {
  if (row == cursor_row_ && column == cursor_column_) return;
  *out_ += move_sequence(row, column);
  cursor_row_ = row;
  cursor_column_ = column;
}

void FrameWriter::set_style(uint8_t attr) {
  if (style_in_effect_.is(attr)) return;
  const TerminalStyle& next = style_[attr].look;
  const bool known = style_in_effect_.kind == StyleInEffect::Kind::attribute;
  const TerminalStyle now = known ? style_[style_in_effect_.attr].look : TerminalStyle{};
  const bool reset =
      style_in_effect_.kind == StyleInEffect::Kind::unknown ||
      (known && ((now.bold && !next.bold) || (now.blink && !next.blink) ||
                 (now.underline && !next.underline) || (now.reverse && !next.reverse)));
  Rendition rendition;
  if (reset) {
    rendition.add(caps_.reset);
    line_drawing_ = line_drawing_ && caps_.reset.find(caps_.line_drawing_off) == std::string::npos;
  }
  const bool fresh = !known;  // nothing set: every part of the style goes out
  const bool from_scratch = reset || fresh;
  if (next.bold && (from_scratch || !now.bold)) rendition.add(caps_.bold);
  if (next.blink && (from_scratch || !now.blink)) rendition.add(caps_.blink);
  if (next.underline && (from_scratch || !now.underline)) rendition.add(caps_.underline);
  if (next.reverse && (from_scratch || !now.reverse)) rendition.add(caps_.reverse);
  if (colours_ > 0) {
    if (from_scratch || next.foreground != now.foreground) {
      rendition.add(foreground_[next.foreground]);
    }
    if (from_scratch || next.background != now.background) {
      rendition.add(background_[next.background]);
    }
  }
  rendition.append_to(*out_);
  style_in_effect_ = {StyleInEffect::Kind::attribute, attr};
}

void FrameWriter::set_line_drawing(bool on) {
  if (on == line_drawing_) return;
  *out_ += on ? caps_.line_drawing_on : caps_.line_drawing_off;
  line_drawing_ = on;
}

void FrameWriter::paint_cursor(const TextScreen& model, int first_row, int view_rows) {
  const CursorInfo cursor = model.cursor();
  const int row = cursor.row - first_row;
  const bool visible =
      !model.cursor_hidden() && row >= 0 && row < view_rows && cursor.column < kColumns;
  if (visible) move_to(top_ + row, left_ + cursor.column);
  const CursorShown now = visible ? CursorShown::visible : CursorShown::hidden;
  if (now != shown_cursor_) *out_ += visible ? caps_.show_cursor : caps_.hide_cursor;
  shown_cursor_ = now;
}

std::string FrameWriter::leave_bytes() const {
  std::string bytes = line_drawing_ ? caps_.line_drawing_off : "";
  Rendition reset;
  reset.add(caps_.reset);
  reset.append_to(bytes);
  bytes += caps_.show_cursor;
  // Without an alternate screen the last page would stay under the shell's prompt.
  bytes += caps_.leave_screen.empty() ? caps_.clear : caps_.leave_screen;
  return bytes;
}

}  // namespace docwrap

/*
 * Copies a TextScreen into a console screen buffer, rewriting as little as it can. open() keeps
 * the console's current buffer and activates a second one, and close() reverses that; until open()
 * succeeds, paint() returns at once. Each paint() first settles the window size, then the part of
 * the screen that fits, and from there either writes cells and cursor or puts up a notice about
 * the size. shown_ remembers the cells last written, so only a band of changed rows goes out, and
 * whole_ overrides that comparison whenever the memory can't be relied on.
 */
#include "windows/console_display.h"

#include <string>

#include "pc/cp437.h"
#include "terminal/attribute_style.h"
#include "terminal/screen_view.h"

namespace docwrap {

namespace {

constexpr int kScanLines = 8;  // of a colour adapter's character cell

// CHAR_INFO has no equality of its own and holds its character in a union, so the wide member and
// the attribute word are compared separately.
bool same(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

CHAR_INFO blank(WORD attributes) {
  CHAR_INFO cell;
  cell.Char.UnicodeChar = L' ';
  cell.Attributes = attributes;
  return cell;
}

}  // namespace

WORD console_attribute(uint8_t attr, bool mono, bool bright_backgrounds) {
  // The console blinks nothing: a blinking cell shows its colours steadily.
  const PcLook look =
      mono ? mono_adapter_look(attr) : colour_adapter_look(attr, bright_backgrounds);
  // Foreground goes in the low four bits, background in the next four: foreground 7 on background
  // 1 gives 0x17.
  WORD word = static_cast<WORD>(look.foreground | look.background << 4);
  if (look.underline) word |= COMMON_LVB_UNDERSCORE;
  return word;
}

bool ConsoleDisplay::open() {
  if (active()) return true;
  // Opened by name rather than taken from standard output, so the console is reached even when
  // output is redirected.
  original_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (original_ == INVALID_HANDLE_VALUE) return false;
  CONSOLE_SCREEN_BUFFER_INFO info;
  // Each failure from here on closes what was opened and resets original_, so active() stays false
  // and a later open() starts afresh.
  if (!GetConsoleScreenBufferInfo(original_, &info)) {
    CloseHandle(original_);
    original_ = INVALID_HANDLE_VALUE;
    return false;
  }
  HANDLE buffer =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer == INVALID_HANDLE_VALUE) {
    CloseHandle(original_);
    original_ = INVALID_HANDLE_VALUE;
    return false;
  }
  // Around the screen and in the notice, the console's own colours.
  own_colours_ = info.wAttributes;
  // Its window as large as the one the person sees, and no larger: no scroll bars.
  const COORD window = {static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                        static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
  SetConsoleScreenBufferSize(buffer, window);
  SetConsoleMode(buffer, 0);  // cells only: no wrap, no processing of what is written
  SetConsoleActiveScreenBuffer(buffer);
  // Set before take_size(), which measures and resizes through buffer_; from here on active() is
  // true.
  buffer_ = buffer;
  take_size();
  return true;
}

void ConsoleDisplay::close() {
  if (buffer_ == INVALID_HANDLE_VALUE) return;
  HANDLE buffer = buffer_;
  // Cleared before the handles are closed, so a later close(), such as the destructor's, returns
  // at its first line instead of closing them twice.
  buffer_ = INVALID_HANDLE_VALUE;
  SetConsoleActiveScreenBuffer(original_);
  CloseHandle(buffer);
  CloseHandle(original_);
  original_ = INVALID_HANDLE_VALUE;
}

COORD ConsoleDisplay::window_size() const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  // When the query fails the last known size stands, so size_changed() reports no change.
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return size_;
  // The window's edges are inclusive, hence the 1: Left 0 and Right 79 make 80 columns.
  return {static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
          static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
}

bool ConsoleDisplay::size_changed() const {
  if (!active()) return false;
  const COORD now = window_size();
  return now.X != size_.X || now.Y != size_.Y;
}

void ConsoleDisplay::take_size() {
  size_ = window_size();
  // A window grown by hand leaves a larger buffer behind it: the buffer follows the window.
  SetConsoleScreenBufferSize(buffer_, size_);
  SMALL_RECT whole = {0, 0, static_cast<SHORT>(size_.X - 1), static_cast<SHORT>(size_.Y - 1)};
  SetConsoleWindowInfo(buffer_, TRUE, &whole);
  // One entry per window cell, row by row. The painters size their own cell vectors from shown_,
  // so its length must stay size_.X times size_.Y. The blanks are only a filler, and whole_ makes
  // the next paint write everything regardless of them.
  shown_.assign(static_cast<size_t>(size_.X) * static_cast<size_t>(size_.Y), blank(own_colours_));
  whole_ = true;
  // No real row, column, size or state is -1, so the next paint_cursor() finds a difference and
  // sends what it needs.
  cursor_row_ = cursor_column_ = cursor_size_ = cursor_shown_ = -1;
}

void ConsoleDisplay::paint(const TextScreen& model) {
  if (!active()) return;
  if (size_changed()) take_size();
  if (bell_due_) {
    // Only processed output rings a BEL; unprocessed, it would be a glyph in a cell.
    DWORD written = 0;
    SetConsoleMode(buffer_, ENABLE_PROCESSED_OUTPUT);
    WriteConsoleW(buffer_, L"\a", 1, &written, nullptr);
    SetConsoleMode(buffer_, 0);
    bell_due_ = false;
  }
  const ScreenView view = screen_view(model, size_.X, size_.Y);
  // Going from notice to screen or back replaces the entire content, so no row may be skipped as
  // unchanged.
  if (view.fits != fits_) whole_ = true;
  fits_ = view.fits;
  if (!fits_) {
    paint_notice();
    return;
  }
  // The remembered origin must be up to date before the cells are painted: paint_cells() and
  // paint_cursor() place by it, and origin_column() and origin_row() give it out for the mouse.
  if (view.top != top_ || view.left != left_ || view.first_row != first_row_) whole_ = true;
  top_ = view.top;
  left_ = view.left;
  first_row_ = view.first_row;
  view_rows_ = view.rows;
  paint_cells(model);
  paint_cursor(model);
}

// The rows that differ from what the buffer holds, written as one rectangle.
void ConsoleDisplay::paint_cells(const TextScreen& model) {
  const bool mono = model.adapter() == TextScreen::Adapter::mono;
  const bool bright = model.bright_backgrounds();
  const size_t width = static_cast<size_t>(size_.X);
  // Starts as blanks in the console's colours, so whatever the PC screen does not cover is cleared
  // too. In a window 100 wide with top_ 2 and left_ 10, the view's first cell lands at index 2 *
  // 100 + 10 = 210.
  std::vector<CHAR_INFO> wanted(shown_.size(), blank(own_colours_));
  for (int row = 0; row < view_rows_; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      CHAR_INFO& cell =
          wanted[static_cast<size_t>(top_ + row) * width + static_cast<size_t>(left_ + column)];
      const uint8_t ch = model.char_at(first_row_ + row, column);
      // Byte 0 is a blank on the PC, so it is written as a space rather than as a NUL character.
      cell.Char.UnicodeChar = ch == 0 ? L' ' : static_cast<WCHAR>(cp437_to_unicode(ch));
      cell.Attributes = console_attribute(model.attr_at(first_row_ + row, column), mono, bright);
    }
  }
  // Finds the first and last differing rows; all rows between them are written as well. If only
  // rows 3 and 7 changed, rows 3 to 7 go out in one call.
  int first = -1, last = -1;
  for (int row = 0; row < size_.Y; ++row) {
    const size_t at = static_cast<size_t>(row) * width;
    bool differs = whole_;
    for (size_t i = 0; !differs && i < width; ++i) differs = !same(wanted[at + i], shown_[at + i]);
    if (!differs) continue;
    if (first < 0) first = row;
    last = row;
  }
  whole_ = false;
  if (first < 0) return;
  SMALL_RECT rect = {0, static_cast<SHORT>(first), static_cast<SHORT>(size_.X - 1),
                     static_cast<SHORT>(last)};
  // wanted covers the full window, so the source starts at the same row as the target rectangle.
  // The swap afterwards makes it the new record of what the buffer holds.
  WriteConsoleOutputW(buffer_, wanted.data(), size_, {0, static_cast<SHORT>(first)}, &rect);
  shown_.swap(wanted);
}

void ConsoleDisplay::paint_notice() {
  if (!whole_) return;
  whole_ = false;
  std::vector<CHAR_INFO> cells(shown_.size(), blank(own_colours_));
  const std::string text = size_notice(size_.X, size_.Y);
  int row = 0, column = 0;
  for (char c : text) {
    if (c == '\n') {
      ++row;
      column = 0;
      continue;
    }
    // Text past the right or bottom edge is cut off, not wrapped; column goes on counting until
    // the next line break.
    if (row < size_.Y && column < size_.X) {
      cells[static_cast<size_t>(row * size_.X + column)].Char.UnicodeChar = static_cast<WCHAR>(c);
    }
    ++column;
  }
  SMALL_RECT rect = {0, 0, static_cast<SHORT>(size_.X - 1), static_cast<SHORT>(size_.Y - 1)};
  WriteConsoleOutputW(buffer_, cells.data(), size_, {0, 0}, &rect);
  shown_.swap(cells);
  whole_ = true;  // the screen's cells must all come back after the notice
  // The console accepts cursor sizes from 1 to 100 only, so a valid one is given even for a hidden
  // cursor. Noting the hidden state in cursor_shown_ makes paint_cursor() turn it on again later.
  CONSOLE_CURSOR_INFO hidden = {25, FALSE};
  SetConsoleCursorInfo(buffer_, &hidden);
  cursor_shown_ = 0;
}

// The PC cursor's scan lines as the console's percentage of the cell it fills.
void ConsoleDisplay::paint_cursor(const TextScreen& model) {
  const CursorInfo cursor = model.cursor();
  const int row = cursor.row - first_row_;
  const bool visible = !model.cursor_hidden() && row >= 0 && row < view_rows_ &&
                       cursor.column < TextScreen::kColumns;
  if (visible && (top_ + row != cursor_row_ || left_ + cursor.column != cursor_column_)) {
    cursor_row_ = top_ + row;
    cursor_column_ = left_ + cursor.column;
    SetConsoleCursorPosition(buffer_,
                             {static_cast<SHORT>(cursor_column_), static_cast<SHORT>(cursor_row_)});
  }
  const int lines = (cursor.end_line & 0x1F) - (cursor.start_line & 0x1F) + 1;
  const int size = lines <= 0 || lines > kScanLines ? 100 : lines * 100 / kScanLines;
  // A change of size alone is not sent while the cursor is hidden; it goes along when the cursor
  // is next shown.
  if (static_cast<int>(visible) != cursor_shown_ || (visible && size != cursor_size_)) {
    CONSOLE_CURSOR_INFO info = {static_cast<DWORD>(size), visible ? TRUE : FALSE};
    SetConsoleCursorInfo(buffer_, &info);
    cursor_shown_ = visible ? 1 : 0;
    cursor_size_ = size;
  }
}

}  // namespace docwrap

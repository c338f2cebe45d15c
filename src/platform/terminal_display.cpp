#include "platform/terminal_display.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>

#include "pc/cp437.h"
#include "pc/utf8.h"
#include "platform/glyph_fallback.h"
#include "platform/terminal_signals.h"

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

bool same_size(const winsize& a, const winsize& b) {
  return a.ws_row == b.ws_row && a.ws_col == b.ws_col;
}

// The locale's bytes for a code point, or "" where it has none.
std::string locale_bytes(char32_t code_point) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(code_point), &state);
  return n == static_cast<size_t>(-1) ? std::string() : std::string(bytes, n);
}

// acsc lists pairs: a VT100 line-drawing letter, then the terminal's character for it.
char mapped_line_drawing(const std::string& map, char letter) {
  for (size_t i = 0; i + 1 < map.size(); i += 2) {
    if (map[i] == letter) return map[i + 1];
  }
  return 0;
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

// Words cut into lines of at most width characters; a longer word is cut too.
std::string wrapped(const std::string& text, int width, int& lines) {
  std::string out, line;
  lines = 0;
  auto finish_line = [&] {
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
    ++lines;
  };
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) finish_line();
      line = word.substr(0, static_cast<size_t>(width));
      word.erase(0, static_cast<size_t>(width));
      finish_line();
    }
    if (word.empty()) continue;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) finish_line();
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) finish_line();
  return out;
}

}  // namespace

// Set-up, leaving and the size notice run once or on a resize: [[gnu::cold]] compiles
// them for size (every built document carries them), the frames stay at full speed.
[[gnu::cold]] std::string TerminalDisplay::size_notice(int columns, int rows) {
  const std::string least = std::to_string(kLeastColumns) + "x" + std::to_string(kLeastRows);
  const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
  // The fullest wording that fits the terminal.
  const std::string wordings[] = {
      "docwrap needs a window of at least " + least + " characters; this one is " + size +
          ". Make it larger (drag its corner, or choose a smaller font), or press ESC to leave.",
      "docwrap needs at least " + least + " (now " + size +
          "): make the window larger, or press ESC to leave.",
      "Needs " + least + " (now " + size + "): enlarge the window, or ESC to leave.",
      "Needs " + least + "; ESC leaves",
      least,
  };
  for (const std::string& wording : wordings) {
    int lines = 0;
    std::string text = wrapped(wording, std::max(columns, 1), lines);
    if (lines <= rows) return text;
  }
  return least.substr(0, static_cast<size_t>(std::max(columns, 0)));
}

[[gnu::cold]] bool TerminalDisplay::open(int fd, const TerminalStrings& strings,
                                         bool quiet_line_mode, bool grow, bool own) {
  if (strings.cursor_to.empty()) return false;
  caps_ = strings;
  fd_ = fd;
  const int flags = own ? fcntl(fd, F_GETFL) : -1;
  nonblocking_ = flags != -1 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
  if (quiet_line_mode && tcgetattr(fd, &saved_mode_) == 0) {
    termios quiet = saved_mode_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    tcsetattr(fd, TCSADRAIN, &quiet);
    line_mode_changed_ = true;
  }
  termios output = {};
  newline_returns_ =
      tcgetattr(fd, &output) == 0 && (output.c_oflag & OPOST) != 0 && (output.c_oflag & ONLCR) != 0;
  take_size();
  build_glyphs();
  styles_for_ = -1;
  invalidate();
  bell_due_ = false;
  // The first frame takes these along, unless the terminal is asked to grow: it may start now.
  out_ = caps_.enter_screen + caps_.enable_line_drawing;
  asked_ = {};
  if (grow && (rows_ < kLeastRows || columns_ < kLeastColumns)) {
    ask_size(std::max(rows_, kRows), std::max(columns_, kColumns));
    send();
  }
  return true;
}

// The terminal may follow or not; a change of size comes as any other would.
[[gnu::cold]] void TerminalDisplay::ask_size(int height, int width) {
  if (ioctl(fd_, TIOCGWINSZ, &found_) != 0) return;
  asked_ = found_;
  asked_.ws_row = static_cast<unsigned short>(height);
  asked_.ws_col = static_cast<unsigned short>(width);
  out_ += "\x1b[8;" + std::to_string(height) + ";" + std::to_string(width) + "t";
}

[[gnu::cold]] void TerminalDisplay::close() {
  if (fd_ >= 0) {
    // The terminal is given back as it was, and every byte of the leave is waited for.
    const int flags = nonblocking_ ? fcntl(fd_, F_GETFL) : -1;
    if (flags != -1) fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    nonblocking_ = false;
    out_ = leave_bytes();
    // The old size back, unless someone chose another since; a terminal that
    // has not followed the request yet may still do so.
    winsize now = {};
    if (asked_.ws_row != 0 && ioctl(fd_, TIOCGWINSZ, &now) == 0 &&
        (same_size(now, asked_) || same_size(now, found_))) {
      out_ += "\x1b[8;" + std::to_string(found_.ws_row) + ";" + std::to_string(found_.ws_col) + "t";
    }
    asked_ = {};
    send(true);
    if (line_mode_changed_) tcsetattr(fd_, TCSAFLUSH, &saved_mode_);
  }
  line_mode_changed_ = false;
  fd_ = -1;
}

[[gnu::cold]] std::string TerminalDisplay::leave_bytes() const {
  std::string bytes = line_drawing_ ? caps_.line_drawing_off : "";
  Rendition reset;
  reset.add(caps_.reset);
  reset.append_to(bytes);
  bytes += caps_.show_cursor;
  // Without an alternate screen the last page would stay under the shell's prompt.
  bytes += caps_.leave_screen.empty() ? caps_.clear : caps_.leave_screen;
  return bytes;
}

// Prepared before any crash, so the line drawing may be on by then.
[[gnu::cold]] std::string TerminalDisplay::leave_sequence() const {
  if (!active()) return "";
  std::string bytes = caps_.line_drawing_off + leave_bytes();
  if (asked_.ws_row != 0) {
    bytes += "\x1b[8;" + std::to_string(found_.ws_row) + ";" + std::to_string(found_.ws_col) + "t";
  }
  return bytes;
}

void TerminalDisplay::take_size() {
  moves_ = {};
  winsize size = {};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  } else {
    rows_ = caps_.entry_rows > 0 ? caps_.entry_rows : kLeastRows;
    columns_ = caps_.entry_columns > 0 ? caps_.entry_columns : kColumns;
  }
}

// The byte's Unicode glyph where the locale can encode it, else its line-drawing
// or ASCII stand-in: a glyph the locale cannot encode would show as nothing.
[[gnu::cold]] void TerminalDisplay::build_glyphs() {
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  for (int b = 0; b < 256; ++b) {
    const uint8_t byte = static_cast<uint8_t>(b);
    const char32_t code_point = byte == 0 ? U' ' : cp437_to_unicode(byte);
    glyph_line_[b] = false;
    glyph_[b] = utf8 ? encode_utf8(code_point) : locale_bytes(code_point);
    if (!glyph_[b].empty()) continue;
    FallbackGlyph fallback = fallback_glyph(byte);
    if (!fallback.line_drawing) {
      glyph_[b] = std::string(1, fallback.ch);
      continue;
    }
    char mapped = mapped_line_drawing(caps_.line_drawing_map, fallback.ch);
    if (mapped != 0 && !caps_.line_drawing_on.empty()) {
      glyph_[b] = std::string(1, mapped);
      glyph_line_[b] = true;
    } else {
      glyph_[b] = std::string(1, ascii_line_drawing(fallback.ch));
    }
  }
}

[[gnu::cold]] void TerminalDisplay::build_styles(bool mono, bool bright) {
  const int colours = caps_.colours >= 16 ? 16 : caps_.colours >= 8 ? 8 : 0;
  for (int n = 0; n < colours; ++n) {
    foreground_[n] = with_parameters(caps_.foreground, n);
    background_[n] = with_parameters(caps_.background, n);
  }
  colours_ = colours;
  for (int attr = 0; attr < 256; ++attr) {
    const uint8_t a = static_cast<uint8_t>(attr);
    PcLook look = mono ? mono_adapter_look(a) : colour_adapter_look(a, bright);
    style_[attr].look = terminal_style(look, colours);
    style_[attr].invisible = colours == 0 && look.foreground == look.background && !look.underline;
  }
}

void TerminalDisplay::invalidate() {
  cleared_ = false;
  notice_shown_ = false;
  std::fill(std::begin(shown_), std::end(shown_), kUnknownCell);
  shown_first_ = -1;
  cursor_row_ = cursor_column_ = -1;
  style_attr_ = kUnknownStyle;
  shown_cursor_ = -1;
}

bool TerminalDisplay::size_changed() const {
  winsize size = {};
  if (!active() || ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return false;
  return size.ws_row != rows_ || size.ws_col != columns_;
}

void TerminalDisplay::resize() {
  if (!active()) return;
  take_size();
  invalidate();
}

void TerminalDisplay::ring() {
  if (active()) bell_due_ = true;
}

void TerminalDisplay::repaint() {
  if (active()) invalidate();
}

void TerminalDisplay::paint(const TextScreen& model) {
  if (!active()) return;
  if (bell_due_) out_ += caps_.ring_bell.empty() ? "\a" : caps_.ring_bell;
  bell_due_ = false;
  if (rows_ < kLeastRows || columns_ < kLeastColumns) {
    show_size_notice();
  } else {
    if (notice_shown_) invalidate();
    paint_cells(model);
  }
  send();
}

// A frame gives up when an ending signal comes; giving the terminal back does not.
void TerminalDisplay::send(bool to_the_end) {
  constexpr size_t kChunk = 0x8000;
  size_t done = 0;
  while (done < out_.size()) {
    size_t n = std::min(kChunk, out_.size() - done);
    auto part = reinterpret_cast<const uint8_t*>(out_.data() + done);
    if (to_the_end) {
      ssize_t written = ::write(fd_, part, n);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      done += static_cast<size_t>(written);
    } else {
      const uint16_t count = static_cast<uint16_t>(n);
      size_t written =
          (nonblocking_ ? write_unheld(fd_, part, count) : write_fully(fd_, part, count)).written;
      done += written;
      if (written != n) break;
    }
  }
  out_.clear();
}

[[gnu::cold]] void TerminalDisplay::show_size_notice() {
  if (notice_shown_) return;
  invalidate();
  notice_shown_ = true;
  set_line_drawing(false);
  Rendition reset;
  reset.add(caps_.reset);
  reset.append_to(out_);
  out_ += caps_.clear;
  std::string text = size_notice(columns_, rows_);
  int row = 0;
  for (size_t at = 0; at <= text.size(); ++row) {
    size_t end = std::min(text.find('\n', at), text.size());
    out_ += with_parameters(caps_.cursor_to, row, 0);
    out_ += text.substr(at, end - at);
    at = end + 1;
  }
  out_ += caps_.hide_cursor;
  cursor_row_ = cursor_column_ = -1;
  shown_cursor_ = 0;
}

void TerminalDisplay::paint_cells(const TextScreen& model) {
  const bool mono = model.adapter() == TextScreen::Adapter::mono;
  const bool bright = !mono && model.bright_backgrounds();
  const int styles_for = (mono ? 2 : 0) + (bright ? 1 : 0);
  if (styles_for != styles_for_) {
    build_styles(mono, bright);
    styles_for_ = styles_for;
    std::fill(std::begin(shown_), std::end(shown_), kUnknownCell);
    in_step_ = 0;
    style_attr_ = kUnknownStyle;
  }
  const int view_rows = rows_ >= kRows ? kRows : kLeastRows;
  const CursorInfo cursor = model.cursor();
  const bool status_row_in_use = !model.cursor_hidden() && cursor.row == kRows - 1;
  const int first = view_rows == kRows || !status_row_in_use ? 0 : 1;
  top_ = (rows_ - view_rows) / 2;
  left_ = (columns_ - kColumns) / 2;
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
void TerminalDisplay::clear_terminal(const uint16_t* wanted, int view_rows) {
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
    style_attr_ = kUnknownStyle;
    set_style(static_cast<uint8_t>(common));
  } else {
    Rendition reset;
    reset.add(caps_.reset);
    reset.append_to(out_);
    style_attr_ = kPlainStyle;
  }
  out_ += caps_.clear;  // which homes the cursor, where the entry has one
  cleared_ = true;
  in_step_ = 0;
  cursor_row_ = cursor_column_ = caps_.clear.empty() ? -1 : 0;
  if (common >= 0) {
    std::fill(shown_, shown_ + cells, static_cast<uint16_t>(' ' << 8 | common));
  }
}

// Rows that moved up or down since the last paint, found in the model: the
// terminal scrolls them instead of drawing them again.
bool TerminalDisplay::scroll_rows(const uint16_t* wanted, int view_rows) {
  if (left_ != 0 || columns_ != kColumns) return false;  // a scroll moves whole terminal rows
  if (caps_.scroll_up.empty() || caps_.scroll_down.empty()) return false;
  const size_t row_bytes = kColumns * sizeof(uint16_t);
  int changed = 0;
  for (int row = 0; row < view_rows; ++row) {
    changed += !in_step(row) &&
               std::memcmp(wanted + row * kColumns, shown_ + row * kColumns, row_bytes) != 0;
  }
  if (changed < 3) return false;  // a scroll saves nothing there
  // Rows that differ mostly differ in their first cells: those are looked at first.
  auto same = [&](int wanted_row, int shown_row) {
    const uint16_t* a = wanted + wanted_row * kColumns;
    const uint16_t* b = shown_ + shown_row * kColumns;
    return a[0] == b[0] && a[1] == b[1] && std::memcmp(a, b, row_bytes) == 0;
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
  if (start >= view_rows - 1) return false;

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
  if (best_shift == 0) return false;
  const int step = std::abs(best_shift);
  const int last = start + best_run + step - 1;  // the region's bottom row
  const int region_top = top_ + start;
  const int region_bottom = top_ + last;
  const bool whole = region_top == 0 && region_bottom == rows_ - 1;
  if (!whole && caps_.scroll_region.empty()) return false;

  // A scroll region homes the cursor; the scrolled-in lines take the current background.
  if (!whole) out_ += scroll_region(region_top, region_bottom);
  cursor_row_ = cursor_column_ = -1;
  move_to(best_shift > 0 ? region_bottom : region_top, left_);
  for (int i = 0; i < step; ++i) out_ += best_shift > 0 ? caps_.scroll_up : caps_.scroll_down;
  if (!whole) out_ += scroll_region(0, rows_ - 1);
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
  return true;
}

// The row shows what is wanted when it returns.
void TerminalDisplay::paint_row(int row, const uint16_t* wanted) {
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
      const Style& in_effect =
          style_attr_ >= 0 ? style_[style_attr_] : style_[attr_of(wanted[column])];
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
          static_cast<size_t>(end - column) > step(caps_.erase_characters, end - column).size() +
                                                  step(caps_.right, end - column).size()) {
        move_to(terminal_row, left_ + column);
        set_style(attr_of(wanted[column]));
        out_ += step(caps_.erase_characters, end - column);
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
    out_ += caps_.clear_to_end;
    std::copy(wanted + erase_from, wanted + kColumns, shown + erase_from);
  }
}

// Inlined: a frame calls it for every cell it changes.
[[gnu::always_inline]] inline bool TerminalDisplay::put_cell(int row, int column, uint16_t cell) {
  // Where the terminal would scroll after its bottom-right cell, that cell stays as it is.
  if (caps_.wraps_at_margin && row == rows_ - 1 && column == columns_ - 1) return false;
  // Most cells follow the one before in its style: no call for those.
  if (row != cursor_row_ || column != cursor_column_) move_to(row, column);
  if (attr_of(cell) != style_attr_) set_style(attr_of(cell));
  const uint8_t ch = char_of(cell);
  if (style_[attr_of(cell)].invisible) {
    set_line_drawing(false);
    out_ += ' ';
  } else {
    set_line_drawing(glyph_line_[ch]);
    const std::string& glyph = glyph_[ch];
    if (glyph.size() == 1) {
      out_ += glyph[0];
    } else {
      out_ += glyph;
    }
  }
  if (++cursor_column_ >= columns_) cursor_row_ = cursor_column_ = -1;  // at the margin
  return true;
}

// The terminal's moves, made once for each place in the view and each distance
// within it: what is kept is sized by the screen, never by the terminal.
std::string TerminalDisplay::cursor_to(int row, int column) const {
  const int view_row = row - top_, view_column = column - left_;
  if (view_row < 0 || view_row >= kRows || view_column < 0 || view_column >= kColumns) {
    return with_parameters(caps_.cursor_to, row, column);
  }
  std::string& move = moves_.cursor_to[view_row * kColumns + view_column];
  if (move.empty()) move = with_parameters(caps_.cursor_to, row, column);
  return move;
}

const std::string& TerminalDisplay::step(const std::string& capability, int count) const {
  auto found =
      std::find_if(moves_.steps.begin(), moves_.steps.end(),
                   [&](const Moves::Steps& steps) { return steps.capability == &capability; });
  if (found == moves_.steps.end()) found = moves_.steps.insert(found, {&capability, {}});
  std::vector<std::string>& steps = found->by_count;
  // Room for every distance at once: growing a step at a time moved every string made.
  if (steps.empty()) steps.resize(kFarthestStep + 1);
  if (count > kFarthestStep) {
    moves_.far = with_parameters(capability, count);
    return moves_.far;
  }
  std::string& move = steps[static_cast<size_t>(count)];
  if (move.empty() && count > 0) move = with_parameters(capability, count);
  return move;
}

const std::string& TerminalDisplay::scroll_region(int top, int bottom) const {
  const int key = top * 0x10000 + bottom;
  for (const auto& [made_for, region] : moves_.regions) {
    if (made_for == key) return region;
  }
  moves_.regions.emplace_back(key, with_parameters(caps_.scroll_region, top, bottom));
  return moves_.regions.back().second;
}

// The shortest way there: the terminal's absolute move, relative moves, or CR LF.
std::string TerminalDisplay::move_sequence(int row, int column) const {
  if (cursor_row_ < 0 || cursor_column_ < 0) return cursor_to(row, column);
  std::string best;
  size_t best_cost = 0;
  bool found = false;
  auto consider = [&](std::string candidate, bool possible) {
    if (possible && (!found || sent_size(candidate) < best_cost)) {
      best = std::move(candidate);
      best_cost = sent_size(best);
      found = true;
    }
  };
  const int rows_down = row - cursor_row_;
  const int columns_right = column - cursor_column_;
  const std::string& vertical = rows_down > 0 ? caps_.down : caps_.up;
  const std::string& horizontal = columns_right > 0 ? caps_.right : caps_.left;
  consider(step(vertical, std::abs(rows_down)) + step(horizontal, std::abs(columns_right)),
           (rows_down == 0 || !vertical.empty()) && (columns_right == 0 || !horizontal.empty()));
  // CR, then LF for each row down (never past the last row: the target is on screen);
  // where the terminal's output turns LF into CR LF, the LFs alone.
  if (rows_down >= 0 && rows_down <= 4 && column <= kFarthestStep) {
    const std::string feeds(static_cast<size_t>(rows_down), '\n');
    const bool right_possible = column == 0 || !caps_.right.empty();
    consider("\r" + feeds + step(caps_.right, column), right_possible);
    consider(feeds + step(caps_.right, column),
             right_possible && rows_down > 0 && newline_returns_);
  }
  // The absolute move is made (tiparm) only where it could be shorter: the one to
  // the top left, with the fewest digits, is the shortest there is.
  if (moves_.shortest_cursor_to == 0) {
    moves_.shortest_cursor_to = with_parameters(caps_.cursor_to, 0, 0).size();
  }
  if (!found || best_cost > moves_.shortest_cursor_to) consider(cursor_to(row, column), true);
  return best;
}

// What the bytes cost on the line: an LF the terminal's output turns into CR LF is two.
size_t TerminalDisplay::sent_size(const std::string& bytes) const {
  return bytes.size() + (newline_returns_ ? std::count(bytes.begin(), bytes.end(), '\n') : 0);
}

void TerminalDisplay::move_to(int row, int column) {
  if (row == cursor_row_ && column == cursor_column_) return;
  out_ += move_sequence(row, column);
  cursor_row_ = row;
  cursor_column_ = column;
}

void TerminalDisplay::set_style(uint8_t attr) {
  if (style_attr_ == attr) return;
  const TerminalStyle& next = style_[attr].look;
  const bool known = style_attr_ >= 0;
  const TerminalStyle now = known ? style_[style_attr_].look : TerminalStyle{};
  const bool reset =
      style_attr_ == kUnknownStyle ||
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
  rendition.append_to(out_);
  style_attr_ = attr;
}

void TerminalDisplay::set_line_drawing(bool on) {
  if (on == line_drawing_) return;
  out_ += on ? caps_.line_drawing_on : caps_.line_drawing_off;
  line_drawing_ = on;
}

void TerminalDisplay::paint_cursor(const TextScreen& model, int first_row, int view_rows) {
  const CursorInfo cursor = model.cursor();
  const int row = cursor.row - first_row;
  const bool visible =
      !model.cursor_hidden() && row >= 0 && row < view_rows && cursor.column < kColumns;
  if (visible) move_to(top_ + row, left_ + cursor.column);
  if (static_cast<int>(visible) != shown_cursor_) {
    out_ += visible ? caps_.show_cursor : caps_.hide_cursor;
  }
  shown_cursor_ = visible ? 1 : 0;
}

}  // namespace docwrap

#include "platform/terminal_display.h"

#include <fcntl.h>
#include <ncursesw/curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>

#include "pc/cp437.h"
#include "platform/attribute_style.h"
#include "platform/glyph_fallback.h"

namespace docwrap {

namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;
constexpr uint8_t kGrey = 7;

attr_t curses_attributes(const TerminalStyle& style) {
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.underline) attributes |= A_UNDERLINE;
  if (style.reverse) attributes |= A_REVERSE;
  return attributes;
}

bool locale_can_encode(char32_t code_point) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(code_point), &state) != static_cast<size_t>(-1);
}

// The byte's Unicode glyph where the locale can encode it, else its line-drawing
// or ASCII stand-in: a glyph the locale cannot encode would show as nothing.
cchar_t glyph(uint8_t ch, attr_t attributes, int pair, const bool (&encodable)[256]) {
  wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(ch)), L'\0'};
  if (!encodable[ch]) {
    FallbackGlyph fallback = fallback_glyph(ch);
    chtype drawn = fallback.line_drawing ? NCURSES_ACS(fallback.ch) : chtype(fallback.ch);
    text[0] = static_cast<wchar_t>(drawn & A_CHARTEXT);
    attributes |= drawn & (A_ATTRIBUTES & ~A_COLOR);
  }
  cchar_t cell;
  setcchar(&cell, text, attributes, 0, &pair);
  return cell;
}

bool same_size(const winsize& a, const winsize& b) {
  return a.ws_row == b.ws_row && a.ws_col == b.ws_col;
}

FILE* reopen(int fd, const char* mode) {
  int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) return nullptr;
  FILE* file = fdopen(copy, mode);
  if (file == nullptr) ::close(copy);
  return file;
}

}  // namespace

bool TerminalDisplay::open(int fd, bool quiet_line_mode, bool grow) {
  fd_ = fd;
  if (quiet_line_mode && tcgetattr(fd, &saved_mode_) == 0) {
    termios quiet = saved_mode_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    tcsetattr(fd, TCSADRAIN, &quiet);
    line_mode_changed_ = true;
  }
  out_ = reopen(fd, "w");
  in_ = reopen(fd, "r");
  if (out_ != nullptr && in_ != nullptr) screen_ = newterm(nullptr, out_, in_);
  if (screen_ == nullptr) {
    close();
    return false;
  }
  set_term(screen_);
  alternate_screen_ = has_alternate_screen();
  typeahead(-1);  // keys are read elsewhere: waiting input must not cut a paint short
  // curses keeps its own idea of the line mode and puts it back on the terminal.
  if (quiet_line_mode) {
    cbreak();
  } else {
    raw();
  }
  noecho();
  nonl();
  scrollok(stdscr, FALSE);
  init_colours();
  for (int b = 0; b < 256; ++b) {
    encodable_[b] = locale_can_encode(cp437_to_unicode(static_cast<uint8_t>(b)));
  }
  invalidate();
  bell_due_ = false;
  // Until its screen has been suspended and resumed once, ncurses sends its output
  // after every cursor move; one round now lets each frame go out in one write.
  endwin();
  doupdate();
  asked_ = {};
  if (grow && (LINES < kRows || COLS < kColumns)) {
    ask_size(std::max(LINES, kRows), std::max(COLS, kColumns));
  }
  return true;
}

// The terminal may follow or not; a change of size comes as any other would.
void TerminalDisplay::ask_size(int height, int width) {
  if (ioctl(fd_, TIOCGWINSZ, &found_) != 0) return;
  asked_ = found_;
  asked_.ws_row = static_cast<unsigned short>(height);
  asked_.ws_col = static_cast<unsigned short>(width);
  std::string request = "\x1b[8;" + std::to_string(height) + ";" + std::to_string(width) + "t";
  fputs(request.c_str(), out_);
  fflush(out_);
}

void TerminalDisplay::close() {
  if (screen_ != nullptr) {
    // Without an alternate screen the last page would stay under the shell's prompt.
    std::string clear = alternate_screen_ ? "" : clear_sequence();
    // endwin would put back the line mode found at open (raw already); the
    // keyboard's owner restores the mode, and from the background none at all.
    def_shell_mode();
    endwin();
    // The old size back, unless someone chose another since; a terminal that
    // has not followed the request yet may still do so.
    winsize now = {};
    if (asked_.ws_row != 0 && ioctl(fd_, TIOCGWINSZ, &now) == 0 &&
        (same_size(now, asked_) || same_size(now, found_))) {
      clear +=
          "\x1b[8;" + std::to_string(found_.ws_row) + ";" + std::to_string(found_.ws_col) + "t";
    }
    asked_ = {};
    fputs(clear.c_str(), out_);
    fflush(out_);
    delscreen(screen_);
    screen_ = nullptr;
  }
  if (out_ != nullptr) fclose(out_);
  if (in_ != nullptr) fclose(in_);
  out_ = in_ = nullptr;
  if (line_mode_changed_) tcsetattr(fd_, TCSAFLUSH, &saved_mode_);
  line_mode_changed_ = false;
}

std::string TerminalDisplay::leave_sequence() const {
  if (!active()) return "";
  std::string bytes = capability("sgr0") + capability("cnorm");
  bytes += alternate_screen_ ? capability("rmcup") : clear_sequence();
  if (asked_.ws_row != 0) {
    bytes += "\x1b[8;" + std::to_string(found_.ws_row) + ";" + std::to_string(found_.ws_col) + "t";
  }
  return bytes;
}

void TerminalDisplay::init_colours() {
  colours_ = 0;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS > 256) {
    colours_ = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colours_ = 8;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  } else {
    return;
  }
  for (int bg = 0; bg < colours_; ++bg) {
    for (int fg = 0; fg < colours_; ++fg) {
      int pair = colour_pair(fg, bg, colours_);
      if (pair != 0) init_extended_pair(pair, fg, bg);
    }
  }
}

void TerminalDisplay::invalidate() {
  valid_ = false;
  shown_border_ = -1;
  shown_cursor_ = -1;
  notice_shown_ = false;
}

bool TerminalDisplay::size_changed() const {
  winsize size = {};
  if (!active() || ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return false;
  return size.ws_row != LINES || size.ws_col != COLS;
}

void TerminalDisplay::resize() {
  if (!active()) return;
  winsize size = {};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  invalidate();
}

void TerminalDisplay::ring() {
  if (active()) bell_due_ = true;
}

void TerminalDisplay::repaint() {
  if (!active()) return;
  clearok(curscr, TRUE);
  invalidate();
}

void TerminalDisplay::paint(const TextScreen& model) {
  if (!active()) return;
  if (bell_due_) ::beep();
  bell_due_ = false;
  if (LINES < kRows || COLS < kColumns) {
    show_size_notice();
  } else {
    if (notice_shown_) invalidate();
    paint_cells(model);
    bool mono = model.adapter() == TextScreen::Adapter::mono;
    paint_border(mono ? 0 : model.border_colour());
    paint_cursor(model);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalDisplay::paint_cells(const TextScreen& model) {
  bool mono = model.adapter() == TextScreen::Adapter::mono;
  bool bright = !mono && model.bright_backgrounds();
  if (bright != shown_bright_) valid_ = false;
  shown_bright_ = bright;
  const uint8_t* cells = model.memory();
  for (int i = 0; i < TextScreen::kVisibleCells; ++i) {
    uint16_t cell = static_cast<uint16_t>(cells[i * 2] << 8 | cells[i * 2 + 1]);
    if (valid_ && shown_[i] == cell) continue;
    shown_[i] = cell;
    draw(i / kColumns, i % kColumns, cells[i * 2], cells[i * 2 + 1], mono, bright);
  }
  valid_ = true;
}

void TerminalDisplay::draw(int row, int column, uint8_t ch, uint8_t attr, bool mono, bool bright) {
  PcLook look = mono ? mono_adapter_look(attr) : colour_adapter_look(attr, bright);
  TerminalStyle style = terminal_style(look, colours_);
  bool invisible = colours_ == 0 && look.foreground == look.background && !look.underline;
  int pair = colours_ == 0 ? 0 : colour_pair(style.foreground, style.background, colours_);
  cchar_t cell = glyph(invisible ? 0 : ch, curses_attributes(style), pair, encodable_);
  mvwadd_wch(stdscr, row, column, &cell);
}

// The border colour fills everything right of and below the 80x25 cells.
void TerminalDisplay::paint_border(uint8_t colour) {
  if (shown_border_ == colour) return;
  shown_border_ = colour;
  TerminalStyle style = terminal_style(PcLook{kGrey, colour}, colours_);
  int pair = colours_ == 0 ? 0 : colour_pair(style.foreground, style.background, colours_);
  wchar_t blank[2] = {L' ', L'\0'};
  cchar_t cell;
  setcchar(&cell, blank, curses_attributes(style), 0, &pair);
  for (int row = 0; row < LINES; ++row) {
    for (int column = row < kRows ? kColumns : 0; column < COLS; ++column) {
      mvwadd_wch(stdscr, row, column, &cell);
    }
  }
}

void TerminalDisplay::paint_cursor(const TextScreen& model) {
  CursorInfo cursor = model.cursor();
  bool on_screen = cursor.row < kRows && cursor.column < kColumns;
  int visibility = (!model.cursor_hidden() && on_screen) ? 1 : 0;
  if (visibility != shown_cursor_) curs_set(visibility);
  shown_cursor_ = visibility;
  leaveok(stdscr, visibility == 0 ? TRUE : FALSE);
  if (on_screen) wmove(stdscr, cursor.row, cursor.column);
}

void TerminalDisplay::show_size_notice() {
  if (notice_shown_) return;
  invalidate();
  notice_shown_ = true;
  std::string size = std::to_string(COLS) + "x" + std::to_string(LINES);
  // The longest wording that fits on the one line there is.
  std::string text;
  for (const std::string& wording :
       {"docwrap needs at least 80x25 (this terminal is " + size + "): make its window larger",
        "docwrap needs at least 80x25 (now " + size + "): make the window larger",
        "docwrap needs at least 80x25 (now " + size + ")", std::string("Needs 80x25"),
        std::string("80x25")}) {
    text = wording;
    if (static_cast<int>(text.size()) <= COLS) break;
  }
  werase(stdscr);
  wattrset(stdscr, A_NORMAL);
  mvwaddnstr(stdscr, 0, 0, text.c_str(), COLS);
  curs_set(0);
  shown_cursor_ = 0;
}

}  // namespace docwrap

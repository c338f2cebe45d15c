#include <string>
#include <utility>

#include "terminal/terminal_display.h"
#include "terminal/terminfo_keys.h"
#include "terminal/terminfo_parameters.h"

// terminfo's macros (lines, columns, bell, ...) stay in this file, after every other header.
#include <ncursesw/term.h>

namespace docwrap {

namespace {

bool has_string(const char* name) {
  char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1) && value[0] != '\0';
}

std::string string_of(const char* name) {
  return has_string(name) ? without_padding(tigetstr(name)) : std::string();
}

bool flag(const char* name) {
  return tigetflag(name) > 0;
}

int number(const char* name) {
  int value = tigetnum(name);
  return value > 0 ? value : 0;
}

// Where a CSI sequence with these leading parameters and this final byte starts
// in text, and its length; npos where there is none.
std::pair<size_t, size_t> find_csi(const std::string& text, const std::string& parameters,
                                   char final_byte) {
  const std::string start = "\x1b[" + parameters;
  for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
    size_t end = text.find_first_not_of("0123456789;", at + start.size());
    if (end == std::string::npos) break;
    const char next = text[at + start.size()];
    if (text[end] == final_byte && (next == ';' || next == final_byte)) {
      return {at, end + 1 - at};
    }
  }
  return {std::string::npos, 0};
}

// Entering saves the window title and leaving puts it back (CSI 22 t, CSI 23 t):
// the viewer sets no title, so the pair only costs bytes. Dropped as a pair alone.
void drop_title_stack(std::string& enter, std::string& leave) {
  auto [push, push_size] = find_csi(enter, "22", 't');
  auto [pop, pop_size] = find_csi(leave, "23", 't');
  if (push == std::string::npos || pop == std::string::npos) return;
  enter.erase(push, push_size);
  leave.erase(pop, pop_size);
}

// Loads the entry for $TERM, and leaves the one loaded before in place afterwards.
class Entry {
 public:
  explicit Entry(int fd) : before_(cur_term) {
    int error = 0;
    loaded_ = setupterm(nullptr, fd, &error) == 0;
  }
  ~Entry() {
    if (loaded_) del_curterm(set_curterm(before_));
  }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
  bool loaded() const { return loaded_; }

 private:
  TERMINAL* before_;
  bool loaded_ = false;
};

}  // namespace

TerminalDisplay::Capabilities TerminalDisplay::probe(int fd) {
  Entry entry(fd);
  Capabilities found;
  if (!entry.loaded()) return found;
  found.usable = has_string("cup") && !flag("gn") && !flag("hc");
  found.mouse = has_string("kmous");
  found.strings = load_strings();
  found.keys = terminfo_keys();
  return found;
}

TerminalStrings TerminalDisplay::load_strings() {
  TerminalStrings s;
  s.enter_screen = string_of("smcup");
  s.leave_screen = string_of("rmcup");
  drop_title_stack(s.enter_screen, s.leave_screen);
  s.enable_line_drawing = string_of("enacs");
  s.clear_to_end = string_of("el");
  s.erase_characters = string_of("ech");
  s.cursor_to = string_of("cup");
  // Home and erase to the end where the entry has them, in fewer bytes than
  // xterm's clear (CSI H CSI 2 J): sun's clear is a form feed, which terminals
  // other than the sun console take as a line feed.
  const std::string home =
      has_string("home") ? string_of("home") : with_parameters(s.cursor_to, 0, 0);
  s.clear = has_string("ed") && !home.empty() ? home + string_of("ed") : string_of("clear");
  s.right = string_of("cuf");
  s.left = string_of("cub");
  s.up = string_of("cuu");
  s.down = string_of("cud");
  s.scroll_region = string_of("csr");
  s.scroll_up = string_of("ind");
  s.scroll_down = string_of("ri");
  s.hide_cursor = string_of("civis");
  s.show_cursor = string_of("cnorm");
  s.ring_bell = string_of("bel");
  s.reset = string_of("sgr0");
  s.bold = string_of("bold");
  s.blink = string_of("blink");
  s.underline = string_of("smul");
  s.reverse = string_of("rev");
  s.foreground = string_of("setaf");
  s.background = string_of("setab");
  s.line_drawing_on = string_of("smacs");
  s.line_drawing_off = string_of("rmacs");
  s.line_drawing_map = string_of("acsc");
  s.erase_in_colour = flag("bce");
  s.wraps_at_margin = flag("am") && !flag("xenl");
  s.colours = s.foreground.empty() || s.background.empty() ? 0 : number("colors");
  s.entry_rows = number("lines");
  s.entry_columns = number("cols");
  return s;
}

}  // namespace docwrap

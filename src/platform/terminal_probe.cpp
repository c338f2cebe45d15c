// terminfo's macros (lines, columns, bell, ...) stay in this file.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <string>

#include "platform/terminal_display.h"

namespace docwrap {

namespace {

bool has_string(const char* name) {
  // tigetstr() gives null for a capability the terminal lacks and (char*)-1 for a name that is no
  // string capability; neither may be dereferenced.
  char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1) && value[0] != '\0';
}

// The callback of tputs() takes no context argument, so capability() parks its target here for the
// length of that one call.
std::string* g_collected = nullptr;

int collect(int ch) {
  *g_collected += static_cast<char>(ch);
  return ch;
}

}  // namespace

bool TerminalDisplay::has_alternate_screen() {
  return has_string("smcup");
}

std::string TerminalDisplay::clear_sequence() {
  return capability("clear");
}

std::string TerminalDisplay::capability(const char* name) {
  std::string sequence;
  if (!has_string(name)) return sequence;
  g_collected = &sequence;
  tputs(tigetstr(name), 1, collect);
  g_collected = nullptr;
  return sequence;
}

TerminalDisplay::Capabilities TerminalDisplay::probe(int fd) {
  int error = 0;
  TERMINAL* before = cur_term;
  if (setupterm(nullptr, fd, &error) != OK) return {false, false};
  // tigetflag() gives -1 for an unknown name and 0 for an absent flag, hence <= 0.
  Capabilities caps{has_string("cup") && tigetflag("gn") <= 0 && tigetflag("hc") <= 0,
                    has_string("kmous")};
  // set_curterm() hands back the probe's own entry to be freed, with cur_term pointing at the
  // earlier terminal again.
  del_curterm(set_curterm(before));
  return caps;
}

}  // namespace docwrap

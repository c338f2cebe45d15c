// A terminal of any size, as it reports it or as its entry gives it, costs the
// display what the 80x25 screen costs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "fixtures/emulated_terminal.h"
#include "terminal/terminal_display.h"

namespace docwrap::testing {
namespace {

// Peak memory must not follow the size a terminal claims: a buffer for 65535x65535 cells would
// hold over four billion of them. Each case paints three pages on its own pseudo-terminal.
TEST(TerminalDisplaySize, AHugeTerminalCostsWhatTheScreenCosts) {
  struct Case {
    const char* type;
    int columns, rows;  // as the terminal reports them
    // The cursor move to the centred screen's top left, counted from 1: row (65535 - 25) / 2 + 1 =
    // 32756, column (65535 - 80) / 2 + 1 = 32728, with halves rounded down.
    const char* view_at;
  };
  const Case cases[] = {
      {"xterm-256color", 65535, 65535, "\x1b[32756;32728H"},
      {"oracle-huge", 0, 0, "\x1b[16372;16344H"},  // lines#32767 cols#32767
  };
  const std::string terminfo = own_terminfo();
  ASSERT_NE(terminfo, "");
  setenv("TERMINFO", terminfo.c_str(), 1);
  // Curses would prefer these variables to the size under test.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  for (const Case& c : cases) {
    setenv("TERM", c.type, 1);
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // Lets sent() stop once the output is drained, where a blocking read would hang.
    fcntl(master, F_SETFL, O_NONBLOCK);
    winsize size = {};
    size.ws_col = static_cast<unsigned short>(c.columns);
    size.ws_row = static_cast<unsigned short>(c.rows);
    ioctl(master, TIOCSWINSZ, &size);
    auto sent = [&] {
      std::string out;
      char buffer[4096];
      for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<size_t>(n));
      }
      return out;
    };

    // ru_maxrss is a peak that never falls, in KB on Linux, so this must be read before the
    // display exists.
    rusage before = {};
    getrusage(RUSAGE_SELF, &before);
    TerminalDisplay display;
    ASSERT_TRUE(display.open(terminal, TerminalDisplay::probe(terminal).strings, false));
    TextScreen model;
    model.set_cursor_shape(0x20, 0x00);
    std::string out;
    for (int page = 0; page < 3; ++page) {
      for (int row = 0; row < 24; ++row) {
        for (int column = 0; column < 79; ++column) {
          // The letter depends on row plus page, so each page is the previous one moved up a line,
          // with a new line at the bottom.
          model.memory()[(row * 80 + column) * 2] = static_cast<uint8_t>('a' + (row + page) % 26);
          model.memory()[(row * 80 + column) * 2 + 1] = 0x1F;
        }
      }
      display.paint(model);
      out += sent();
    }
    display.close();
    rusage after = {};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << c.type << ": KB more at peak";
    EXPECT_NE(out.find(c.view_at), std::string::npos) << c.type;
    ::close(terminal);
    ::close(master);
  }
  unsetenv("TERMINFO");
}

}  // namespace
}  // namespace docwrap::testing

#include "terminal/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>

namespace docwrap {
namespace {

// write(2) calls this process has made, or -1 where the kernel does not count them.
long write_calls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value) {
    if (name == "syscw:") return value;
  }
  return -1;
}

// A display on a pseudo-terminal whose output the test reads back.
class TerminalDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TERM", "xterm-256color", 1);
    std::setlocale(LC_CTYPE, "C.UTF-8");  // as main() takes the user's UTF-8 locale
    unsetenv("LINES");
    unsetenv("COLUMNS");
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
    termios mode = {};
    tcgetattr(terminal_, &mode);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the bytes as the display sent them
    tcsetattr(terminal_, TCSANOW, &mode);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    display_.close();
    std::setlocale(LC_CTYPE, "C");
    if (terminal_ >= 0) ::close(terminal_);
    if (master_ >= 0) ::close(master_);
  }

  void set_size(int columns, int rows) {
    winsize size = {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // Everything the display has sent since the last call.
  std::string sent() {
    std::string out;
    char buffer[4096];
    for (;;) {
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    return out;
  }
  void put(int row, int column, uint8_t ch, uint8_t attr) {
    model_.memory()[(row * 80 + column) * 2] = ch;
    model_.memory()[(row * 80 + column) * 2 + 1] = attr;
  }
  // 24 rows of 79 letters, none of them on the page before, as PgDn brings them.
  void put_page(int page) {
    uint32_t random = static_cast<uint32_t>(page) * 2654435761u + 1;
    for (int row = 0; row < 24; ++row) {
      for (int column = 0; column < 79; ++column) {
        random = random * 1664525u + 1013904223u;
        put(row, column, static_cast<uint8_t>('a' + (random >> 24) % 26), 0x1F);
      }
    }
  }

  int master_ = -1;
  int terminal_ = -1;
  TextScreen model_;
  TerminalDisplay display_;
};

TEST_F(TerminalDisplayTest, SendsOnlyTheCellsThatChanged) {
  set_size(80, 25);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  model_.set_cursor_shape(0x20, 0x00);
  put(3, 5, 'A', 0x1F);
  display_.paint(model_);
  EXPECT_NE(sent().find('A'), std::string::npos);

  put(10, 40, 'Z', 0x1F);
  display_.paint(model_);
  // A move and the cell, in the style still in effect: nothing reset it after the A.
  EXPECT_EQ(sent(), "\x1b[11;41HZ");

  display_.paint(model_);
  EXPECT_EQ(sent(), "");
}

// A page moved by some lines is scrolled, and only the lines that came in are drawn.
TEST_F(TerminalDisplayTest, ALineUpOrDownIsAScroll) {
  struct Case {
    const char* name;
    int shift;  // +1: the page moves up a line (Down), -1: down a line (Up)
    const char* scroll;
  };
  const Case cases[] = {{"down", 1, "\x1b[1;24r\x1b[24;1H\n\x1b[1;25r"},
                        {"up", -1, "\x1b[1;24r\x1b[1;1H\x1bM\x1b[1;25r"},
                        {"five down", 5, "\x1b[1;24r\x1b[24;1H\n\n\n\n\n\x1b[1;25r"}};
  for (const Case& c : cases) {
    set_size(80, 25);
    ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
    model_.set_cursor_shape(0x20, 0x00);
    put_page(0);
    display_.paint(model_);
    sent();
    TextScreen before = model_;
    for (int row = 0; row < 24; ++row) {
      int from = row + c.shift;
      for (int column = 0; column < 80; ++column) {
        bool kept = from >= 0 && from < 24;
        put(row, column, kept ? before.char_at(from, column) : 'x',
            kept ? before.attr_at(from, column) : 0x1F);
      }
    }
    display_.paint(model_);
    std::string out = sent();
    EXPECT_LT(out.size(), 80u + 90u * std::abs(c.shift))
        << c.name << ": " << testing::PrintToString(out);
    EXPECT_NE(out.find(c.scroll), std::string::npos)
        << c.name << ": " << testing::PrintToString(out);
    EXPECT_NE(out.find(std::string(79, 'x')), std::string::npos) << c.name;
    display_.close();
    sent();
  }
}

// Over a slow link every write is a packet: a new page goes out in one.
TEST_F(TerminalDisplayTest, SendsANewPageInOneWrite) {
  set_size(80, 25);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  model_.set_cursor_shape(0x20, 0x00);
  put_page(0);
  display_.paint(model_);
  sent();
  if (write_calls() < 0) GTEST_SKIP() << "no /proc/self/io";
  for (int page = 1; page <= 3; ++page) {
    put_page(page);
    long before = write_calls();
    display_.paint(model_);
    EXPECT_EQ(write_calls() - before, 1) << "page " << page;
    EXPECT_GT(sent().size(), 24u * 79u) << "page " << page;
  }
}

TEST_F(TerminalDisplayTest, GlyphsAndColoursOfTheCells) {
  set_size(80, 25);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  put(0, 0, 0x01, 0x4E);  // ☺, yellow on red
  put(0, 1, 0x00, 0x07);  // NUL shows as a blank
  display_.paint(model_);
  std::string out = sent();
  EXPECT_NE(out.find("\xe2\x98\xba"), std::string::npos);        // U+263A
  EXPECT_NE(out.find("\x1b[93;41m"), std::string::npos) << out;  // one SGR for both
}

// In a larger terminal the screen is in the middle; around it stays the terminal's own.
TEST_F(TerminalDisplayTest, ALargerTerminalHasTheScreenInItsMiddle) {
  set_size(100, 30);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  model_.set_cursor_shape(0x20, 0x00);
  put(0, 0, 'A', 0x1F);
  display_.paint(model_);
  std::string out = sent();
  EXPECT_NE(out.find("\x1b[3;11H"), std::string::npos) << testing::PrintToString(out);
  EXPECT_NE(out.find("\x1b[97;44mA"), std::string::npos) << testing::PrintToString(out);
  model_.set_border_colour(0x02);
  display_.paint(model_);
  EXPECT_EQ(sent(), "");
}

TEST_F(TerminalDisplayTest, SmallTerminalGetsANoticeUntilItGrows) {
  set_size(70, 20);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  put(0, 0, 'Q', 0x07);
  display_.paint(model_);
  std::string out = sent();
  EXPECT_NE(out.find("at least 80x24"), std::string::npos);
  EXPECT_EQ(out.find('Q'), std::string::npos);

  set_size(80, 25);
  display_.resize();
  display_.paint(model_);
  EXPECT_NE(sent().find('Q'), std::string::npos);
}

TEST_F(TerminalDisplayTest, ManyBellsRingOncePerPaint) {
  set_size(80, 25);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  display_.paint(model_);
  sent();
  for (int i = 0; i < 300; ++i) display_.ring();
  display_.paint(model_);
  std::string out = sent();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1) << out;
  display_.paint(model_);
  EXPECT_EQ(sent().find('\a'), std::string::npos);
}

TEST_F(TerminalDisplayTest, ASizeChangeIsSeenWithoutASignal) {
  set_size(80, 25);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  EXPECT_FALSE(display_.size_changed());
  set_size(90, 30);
  EXPECT_TRUE(display_.size_changed());
  display_.resize();
  EXPECT_FALSE(display_.size_changed());
}

// The viewer sets no window title, so entering and leaving save and restore none,
// but still switch the screen.
TEST_F(TerminalDisplayTest, TheAlternateScreenWithoutTheTitleStack) {
  set_size(80, 25);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  display_.paint(model_);
  std::string entered = sent();
  display_.close();
  std::string left = sent();
  EXPECT_TRUE(entered.starts_with("\x1b[?1049h")) << testing::PrintToString(entered);
  EXPECT_TRUE(left.ends_with("\x1b[?1049l")) << testing::PrintToString(left);
  EXPECT_EQ(entered.find("\x1b[22;"), std::string::npos) << testing::PrintToString(entered);
  EXPECT_EQ(left.find("\x1b[23;"), std::string::npos) << testing::PrintToString(left);
}

// The first frame clears from home to the end, and so does closing where there is
// no alternate screen to leave: sun's own clear is a form feed, which most
// terminals only feed, and xterm's takes a byte more.
struct ClearCase {
  const char* type;
  const char* clear;
  bool alternate_screen;
};

class TerminalDisplayClear : public TerminalDisplayTest,
                             public ::testing::WithParamInterface<ClearCase> {};

TEST_P(TerminalDisplayClear, ClearsFromHomeToTheEnd) {
  const ClearCase& c = GetParam();
  setenv("TERM", c.type, 1);
  set_size(80, 25);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false));
  put(0, 0, 'Q', 0x07);
  display_.paint(model_);
  std::string opening = sent();
  EXPECT_NE(opening.find(c.clear), std::string::npos) << testing::PrintToString(opening);
  EXPECT_EQ(opening.find('\f'), std::string::npos) << testing::PrintToString(opening);
  display_.close();
  std::string out = sent();
  if (!c.alternate_screen) {
    EXPECT_TRUE(out.ends_with(c.clear)) << testing::PrintToString(out);
  } else {
    EXPECT_EQ(out.find("\x1b[J"), std::string::npos) << testing::PrintToString(out);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, TerminalDisplayClear,
                         ::testing::Values(ClearCase{"vt100", "\x1b[H\x1b[J", false},
                                           ClearCase{"linux", "\x1b[H\x1b[J", false},
                                           ClearCase{"sun", "\x1b[1;1H\x1b[J", false},
                                           ClearCase{"xterm-256color", "\x1b[H\x1b[J", true}),
                         [](const auto& test) {
                           std::string name = test.param.type;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// A terminal below 80x24 is asked to grow and gets its old size back at the end,
// unless a person chose another size meanwhile; one that does not follow keeps
// the notice saying what to do.
struct GrowCase {
  const char* name;
  int columns, rows;
  bool grow;
  const char* request;  // "" for none
  bool follows;
  bool resized_by_hand;  // to 100x30, after the request
};

class TerminalDisplayGrow : public TerminalDisplayTest,
                            public ::testing::WithParamInterface<GrowCase> {};

TEST_P(TerminalDisplayGrow, AsksOnceAndGivesTheOldSizeBackOnlyWhereItGrew) {
  const GrowCase& c = GetParam();
  set_size(c.columns, c.rows);
  ASSERT_TRUE(display_.open(terminal_, TerminalDisplay::probe(terminal_).strings, false, c.grow));
  std::string request = c.request;
  std::string opening = sent();
  EXPECT_EQ(opening.find("\x1b[8;") != std::string::npos, !request.empty()) << opening;
  if (!request.empty()) {
    EXPECT_NE(opening.find(request), std::string::npos) << opening;
  }
  if (c.follows || c.resized_by_hand) {
    set_size(c.resized_by_hand ? 100 : std::max(c.columns, 80),
             c.resized_by_hand ? 30 : std::max(c.rows, 25));
    ASSERT_TRUE(display_.size_changed());
    display_.resize();
  }
  put(0, 0, 'Q', 0x07);
  display_.paint(model_);
  std::string shown = sent();
  bool small = !c.follows && !c.resized_by_hand && (c.columns < 80 || c.rows < 24);
  EXPECT_EQ(shown.find("press ESC to leave") != std::string::npos, small) << shown;
  EXPECT_EQ(shown.find('Q') != std::string::npos, !small);
  display_.close();
  std::string old_size = "\x1b[8;" + std::to_string(c.rows) + ";" + std::to_string(c.columns) + "t";
  EXPECT_EQ(sent().find(old_size) != std::string::npos, !request.empty() && !c.resized_by_hand);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TerminalDisplayGrow,
    ::testing::Values(GrowCase{"short_and_follows", 80, 20, true, "\x1b[8;25;80t", true, false},
                      GrowCase{"narrow_and_follows", 70, 30, true, "\x1b[8;30;80t", true, false},
                      GrowCase{"short_and_stays", 80, 20, true, "\x1b[8;25;80t", false, false},
                      GrowCase{"resized_by_hand", 80, 20, true, "\x1b[8;25;80t", false, true},
                      GrowCase{"large_enough", 80, 24, true, "", false, false},
                      GrowCase{"not_asked", 80, 20, false, "", false, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace docwrap

// TerminalPc in a pseudo-terminal that this test plays: a terminal below 80x25
// is asked to grow and gets its old size back at the end.
#include "terminal/terminal_pc.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace docwrap {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

struct GrowCase {
  const char* name;
  bool resize;   // DOCWRAP_RESIZE on
  bool follows;  // the terminal takes the size asked for
};

class TerminalPcGrow : public testing::TestWithParam<GrowCase> {
 protected:
  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // The viewer's part: a cell on the screen, then keys until ESC.
  [[noreturn]] static void run_pc(bool resize) {
    setenv("TERM", "xterm-256color", 1);
    TerminalSettings settings;
    settings.resize = resize;
    TerminalPc pc(settings);
    pc.set_cursor_position(0, 0);
    pc.write_char_attr('Q', 0x07);
    while (pc.char_input() != 0x1B) {
    }
    pc.end_program(0);
  }

  // Reads the terminal's output until it holds text; false after kPatience.
  bool read_until(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (out_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return out_.find(text) != std::string::npos;
      out_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  int master_ = -1;
  pid_t child_ = -1;
  std::string out_;
};

TEST_P(TerminalPcGrow, AsksForTheSizeAndGivesBackWhatItChanged) {
  const GrowCase& c = GetParam();
  winsize small{20, 80, 0, 0};
  child_ = forkpty(&master_, nullptr, nullptr, &small);
  ASSERT_GE(child_, 0);
  if (child_ == 0) run_pc(c.resize);

  const std::string request = "\x1b[8;25;80t";
  if (c.follows) {
    ASSERT_TRUE(read_until(request)) << out_;
    winsize asked{25, 80, 0, 0};
    ioctl(master_, TIOCSWINSZ, &asked);  // the kernel tells the viewer with SIGWINCH
    ASSERT_TRUE(read_until("Q")) << out_;
  } else {
    ASSERT_TRUE(read_until("press ESC to leave")) << out_;
  }
  EXPECT_EQ(out_.find(request) != std::string::npos, c.resize);

  size_t before_end = out_.size();
  ASSERT_EQ(write(master_, "\x1b", 1), 1);
  read_until("\x1b[?1049l");  // the alternate screen left: the end
  int status = 0;
  ASSERT_EQ(waitpid(child_, &status, 0), child_);
  child_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  read_until("\x1b[8;20;80t");  // whatever came after the alternate screen
  bool size_given_back = out_.find("\x1b[8;20;80t", before_end) != std::string::npos;
  EXPECT_EQ(size_given_back, c.resize) << out_.substr(before_end);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalPcGrow,
                         testing::Values(GrowCase{"follows", true, true},
                                         GrowCase{"ignores", true, false},
                                         GrowCase{"not_asked", false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace docwrap

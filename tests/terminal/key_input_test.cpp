#include "terminal/key_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace docwrap {
namespace {

// Terminal keys arriving on a pipe, decoded as from a terminal.
class KeyInputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe2(fds_, O_CLOEXEC), 0);
    keys_ = std::make_unique<KeyInput>(fds_[0], true, -1, mouse_);
  }
  void TearDown() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  void end_input() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  // Waits as the terminal PC does when no key is queued, a bounded number of times.
  std::string keys_after_waits(int waits) {
    for (int i = 0; i < waits && !keys_->key_waiting(); ++i) keys_->wait(-1);
    std::string got;
    while (keys_->key_waiting()) got += char(keys_->take());
    return got;
  }
  static void be_busy() {
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * KeyDecoder::kPrefixTimeoutMs));
  }

  int fds_[2] = {-1, -1};
  MouseDriver mouse_;
  std::unique_ptr<KeyInput> keys_;
};

TEST_F(KeyInputTest, ALoneEscIsAKeyOnceNothingFollowsIt) {
  send("\x1b");
  keys_->wait(-1);
  EXPECT_FALSE(keys_->key_waiting());  // it may still start a sequence
  EXPECT_EQ(keys_after_waits(5), "\x1b");
}

TEST_F(KeyInputTest, BytesWaitingBehindAnEscContinueItHoweverLongTheViewerWasBusy) {
  send("\x1b");
  keys_->wait(-1);
  send("[A");
  be_busy();
  EXPECT_EQ(keys_after_waits(5), std::string("\0\x48", 2));  // Up, not ESC [ A
}

TEST_F(KeyInputTest, AKeyThenALoneEscInOneBurstGiveBoth) {
  send("\x1b[B\x1b");
  EXPECT_EQ(keys_after_waits(5), std::string("\0\x50", 2));
  EXPECT_EQ(keys_after_waits(5), "\x1b");
}

TEST_F(KeyInputTest, TheEndOfInputSettlesAnEscAtOnce) {
  send("\x1b");
  end_input();
  EXPECT_EQ(keys_after_waits(3), "\x1b");
  EXPECT_TRUE(keys_->exhausted());
}

// What the mouse driver has to report after the first SGR report, and for the
// left button once all of them came, each in its own read, and the waits settled.
// The viewer polls as soon as the press is read: it must find nothing yet.
TEST_F(KeyInputTest, ALeftClickReadsAsReleasedAndOnlyALongerHoldAsStillDown) {
  struct Case {
    const char* what;
    std::vector<std::string> reports;
    bool news_after_first;
    uint16_t presses;
    bool down;
  } cases[] = {
      {"click", {"\x1b[<0;10;5M", "\x1b[<0;10;5m"}, false, 1, false},
      {"held", {"\x1b[<0;10;5M"}, false, 1, true},
      {"drag", {"\x1b[<0;10;5M", "\x1b[<32;10;7M"}, false, 1, true},
      {"right", {"\x1b[<2;10;5M"}, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseDriver mouse;
    KeyInput keys(fds_[0], true, -1, mouse);
    keys.start(true);
    for (size_t i = 0; i < c.reports.size(); ++i) {
      send(c.reports[i]);
      keys.wait(-1);
      if (i == 0) {
        EXPECT_EQ(mouse.has_news(), c.news_after_first);
      }
    }
    for (int i = 0; i < 5 && !mouse.has_news(); ++i) keys.wait(-1);
    MousePressInfo left = mouse.button_press(0);
    EXPECT_EQ(left.presses, c.presses);
    EXPECT_EQ((left.buttons_down & 1) != 0, c.down);
    keys.stop();
  }
}

// The first two events a poll sees that reads the keyboard first and then the
// left button, as the viewer's key source polls: "home", "click", "hold".
std::string polled_in_order(KeyInput& keys, MouseDriver& mouse) {
  std::string seen;
  for (int i = 0, events = 0; i < 40 && events < 2;
       ++i, events = static_cast<int>(std::count(seen.begin(), seen.end(), ' '))) {
    if (keys.key_waiting_in_order()) {
      seen += keys.take() == 0 && keys.take() == 0x47 ? "home " : "key ";
      continue;
    }
    MousePressInfo left = mouse.button_press(0);
    if (left.presses > 0) {
      seen += (left.buttons_down & 1) != 0 ? "hold " : "click ";
      continue;
    }
    keys.wait(mouse.has_news() ? 0 : 20);
  }
  return seen;
}

// A key typed while the left button is down comes after that press, whether
// it turns out a click or a hold; one typed before the press comes first.
TEST_F(KeyInputTest, EventsKeepTheOrderTheyCameIn) {
  const std::string press = "\x1b[<0;10;5M", release = "\x1b[<0;10;5m", home = "\x1b[H";
  struct Case {
    const char* what;
    std::vector<std::string> sent;  // one read each, 20 ms apart
    const char* seen;
  } cases[] = {
      {"key during a click", {press, home, release}, "click home "},
      {"key during a hold", {press, home}, "hold home "},
      {"key before a click", {home, press, release}, "home click "},
      {"click in one read with a key", {press + home + release}, "click home "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseDriver mouse;
    KeyInput keys(fds_[0], true, -1, mouse);
    keys.start(true);
    for (const std::string& bytes : c.sent) {
      send(bytes);
      keys.wait(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(polled_in_order(keys, mouse), c.seen);
    keys.stop();
  }
}

// Reading the keyboard alone (a prompt) takes a key at once, mouse or not, and
// sees Ctrl-C as the break it is.
TEST_F(KeyInputTest, AKeyboardReadTakesAKeyTypedDuringAClick) {
  MouseDriver mouse;
  KeyInput keys(fds_[0], true, -1, mouse);
  keys.start(true);
  send("\x1b[<0;10;5M\x03x");
  keys.wait(0);
  EXPECT_FALSE(keys.key_waiting_in_order());
  ASSERT_TRUE(keys.key_waiting());
  EXPECT_TRUE(keys.break_waiting());
  EXPECT_EQ(keys.take(), KeyInput::kBreak);
  EXPECT_FALSE(keys.break_waiting());
  EXPECT_EQ(keys.take(), 'x');
  keys.stop();
}

// xterm would send Alt-F as U+00E6 (a character, no command) without being asked
// for ESC F; its own setting comes back, and the mouse goes off before it.
TEST_F(KeyInputTest, AltKeysComeAsEscapesWhileKeysAreReadAndTheTerminalsSettingComesBack) {
  int control[2];
  ASSERT_EQ(pipe2(control, O_CLOEXEC | O_NONBLOCK), 0);
  KeyInput keys(fds_[0], true, control[1], mouse_);
  auto written = [&] {
    std::string got;
    char buffer[256];
    for (ssize_t n; (n = read(control[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    return got;
  };
  keys.start(true);
  EXPECT_EQ(written(), "\x1b[?1036s\x1b[?1036;1000;1003;1006h");
  keys.stop();
  EXPECT_EQ(written(), "\x1b[?1006;1003;1000l\x1b[?1036r");
  close(control[0]);
  close(control[1]);
}

}  // namespace
}  // namespace docwrap

#include "windows/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docwrap {
namespace {

INPUT_RECORD key(WORD vk, wchar_t typed, bool down = true) {
  INPUT_RECORD record = {};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = vk;
  record.Event.KeyEvent.uChar.UnicodeChar = typed;
  return record;
}

INPUT_RECORD mouse(SHORT x, SHORT y, DWORD buttons, DWORD flags = 0) {
  INPUT_RECORD record = {};
  record.EventType = MOUSE_EVENT;
  record.Event.MouseEvent.dwMousePosition = {x, y};
  record.Event.MouseEvent.dwButtonState = buttons;
  record.Event.MouseEvent.dwEventFlags = flags;
  return record;
}

// The console's own input queue, fed with events as a person's keys and mouse
// make them (wine's console on a terminal makes no mouse events of its own).
class ConsoleInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    in_ = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(in_, &mode)) GTEST_SKIP() << "no console to test on";
    saved_mode_ = mode;
  }
  void TearDown() override {
    if (in_ != nullptr) SetConsoleMode(in_, saved_mode_);
  }
  void send(const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    ASSERT_TRUE(
        WriteConsoleInputW(in_, records.data(), static_cast<DWORD>(records.size()), &written));
    ASSERT_EQ(written, records.size());
  }
  // The first count bytes the keyboard buffer gives, as hex; fewer when they have
  // not all come within two seconds (the console may pass events on late).
  static std::string take_bytes(ConsoleInput& input, size_t count) {
    std::string bytes;
    const ULONGLONG deadline = GetTickCount64() + 2000;
    while (bytes.size() < count * 3 && GetTickCount64() < deadline) {
      input.wait(20);
      while (input.key_waiting()) {
        char hex[4];
        snprintf(hex, sizeof hex, "%02X ", input.take());
        bytes += hex;
      }
    }
    return bytes;
  }

  HANDLE in_ = nullptr;
  DWORD saved_mode_ = 0;
};

TEST_F(ConsoleInputTest, TurnsKeyEventsIntoDosKeyBytes) {
  MouseDriver driver;
  ConsoleInput input(driver);
  input.start(false);
  FlushConsoleInputBuffer(in_);
  send({key(VK_NEXT, 0), key(VK_NEXT, 0, false), key(VK_ESCAPE, 0), key('A', L'a'),
        key(VK_SHIFT, 0), key('C', 0x03)});
  EXPECT_EQ(take_bytes(input, 5), "00 51 1B 61 03 ");
  input.wait(50);
  EXPECT_FALSE(input.key_waiting()) << "a release or Shift alone gave a key";
  input.stop();
}

// A left click in the console is a press and a release for the driver, at the
// PC's cells; a key typed behind it waits until the driver's news is read.
TEST_F(ConsoleInputTest, GivesTheMouseDriverClicksAndMotion) {
  MouseDriver driver;
  ConsoleInput input(driver);
  input.start(true);
  input.set_origin(0, 0);
  FlushConsoleInputBuffer(in_);
  send({mouse(10, 5, 0, MOUSE_MOVED), mouse(10, 5, FROM_LEFT_1ST_BUTTON_PRESSED), mouse(10, 5, 0),
        key('X', L'x'), mouse(12, 7, 0, MOUSE_MOVED)});
  const ULONGLONG deadline = GetTickCount64() + 2000;
  while (!driver.has_news() && GetTickCount64() < deadline) input.wait(20);
  EXPECT_FALSE(input.key_waiting_in_order());
  const MousePressInfo left = driver.button_press(0);
  EXPECT_EQ(left.presses, 1);
  EXPECT_EQ(left.buttons_down, 0);
  const MouseMotion moved = driver.motion();
  EXPECT_EQ(moved.horizontal, 2 * MouseDriver::kMickeysPerColumn);
  EXPECT_EQ(moved.vertical, 2 * MouseDriver::kMickeysPerRow);
  EXPECT_TRUE(input.key_waiting_in_order());
  EXPECT_EQ(input.take(), 'x');
  input.stop();
}

// The console's input mode as the person had it once the viewer is done.
TEST_F(ConsoleInputTest, GivesTheInputModeBack) {
  MouseDriver driver;
  ConsoleInput input(driver);
  input.start(true);
  DWORD during = 0;
  GetConsoleMode(in_, &during);
  EXPECT_EQ(during & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
  EXPECT_NE(during & ENABLE_MOUSE_INPUT, 0u);
  input.stop();
  DWORD after = 0;
  GetConsoleMode(in_, &after);
  EXPECT_EQ(after & ~ENABLE_EXTENDED_FLAGS, saved_mode_ & ~ENABLE_EXTENDED_FLAGS);
}

}  // namespace
}  // namespace docwrap

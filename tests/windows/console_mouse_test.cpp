#include "windows/console_mouse.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

MOUSE_EVENT_RECORD event(SHORT x, SHORT y, DWORD buttons, DWORD flags = 0) {
  MOUSE_EVENT_RECORD record = {};
  record.dwMousePosition = {x, y};
  record.dwButtonState = buttons;
  record.dwEventFlags = flags;
  return record;
}

using Kind = MouseReport::Kind;

// The console says which buttons are down; the driver wants each change as a
// press or release, at the cell of the PC screen under the pointer.
TEST(ConsoleMouse, TurnsButtonStatesIntoPressesAndReleases) {
  ConsoleMouse mouse;
  const int left = 10, top = 2;  // the screen shown from column 10, row 2
  EXPECT_EQ(mouse.reports(event(15, 7, FROM_LEFT_1ST_BUTTON_PRESSED), left, top),
            (std::vector<MouseReport>{{Kind::press, 0, 5, 5}}));
  EXPECT_EQ(mouse.reports(event(16, 7, FROM_LEFT_1ST_BUTTON_PRESSED, MOUSE_MOVED), left, top),
            (std::vector<MouseReport>{{Kind::motion, kAnyButton, 6, 5}}));
  EXPECT_EQ(mouse.reports(event(16, 7, 0), left, top),
            (std::vector<MouseReport>{{Kind::release, 0, 6, 5}}));
  EXPECT_EQ(mouse.reports(event(16, 8, RIGHTMOST_BUTTON_PRESSED), left, top),
            (std::vector<MouseReport>{{Kind::press, 1, 6, 6}}));
  EXPECT_EQ(mouse.reports(event(16, 8, FROM_LEFT_2ND_BUTTON_PRESSED), left, top),
            (std::vector<MouseReport>{{Kind::release, 1, 6, 6}, {Kind::press, 2, 6, 6}}));
}

TEST(ConsoleMouse, TurnsTheWheelIntoLines) {
  ConsoleMouse mouse;
  const DWORD away = static_cast<DWORD>(120) << 16;
  const DWORD toward = static_cast<DWORD>(static_cast<WORD>(-120)) << 16;
  EXPECT_EQ(mouse.reports(event(0, 0, away, MOUSE_WHEELED), 0, 0),
            (std::vector<MouseReport>{{Kind::wheel_up, kAnyButton, 0, 0}}));
  EXPECT_EQ(mouse.reports(event(0, 0, toward, MOUSE_WHEELED), 0, 0),
            (std::vector<MouseReport>{{Kind::wheel_down, kAnyButton, 0, 0}}));
  EXPECT_TRUE(mouse.reports(event(0, 0, away, MOUSE_HWHEELED), 0, 0).empty());
}

}  // namespace
}  // namespace docwrap

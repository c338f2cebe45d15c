#include "windows/console_mouse.h"

#include <cstdint>

namespace docwrap {

namespace {

// The console's button bits in the PC driver's numbering: left, right, middle.
constexpr DWORD kButtonBits[] = {FROM_LEFT_1ST_BUTTON_PRESSED, RIGHTMOST_BUTTON_PRESSED,
                                 FROM_LEFT_2ND_BUTTON_PRESSED};

}  // namespace

std::vector<MouseReport> ConsoleMouse::reports(const MOUSE_EVENT_RECORD& event, int origin_column,
                                               int origin_row) {
  const int column = event.dwMousePosition.X - origin_column;
  const int row = event.dwMousePosition.Y - origin_row;
  std::vector<MouseReport> out;
  if ((event.dwEventFlags & MOUSE_WHEELED) != 0) {
    // The wheel's distance is the high word, signed: positive turns away from the user.
    const bool up = static_cast<int16_t>(HIWORD(event.dwButtonState)) > 0;
    out.push_back({up ? MouseReport::Kind::wheel_up : MouseReport::Kind::wheel_down, kAnyButton,
                   column, row});
    return out;
  }
  if ((event.dwEventFlags & MOUSE_HWHEELED) != 0) return out;
  if ((event.dwEventFlags & MOUSE_MOVED) != 0) {
    out.push_back({MouseReport::Kind::motion, kAnyButton, column, row});
  }
  const DWORD now = event.dwButtonState & 0xFFFF;
  for (uint8_t button = 0; button < 3; ++button) {
    const DWORD bit = kButtonBits[button];
    if ((now & bit) == (buttons_ & bit)) continue;
    const auto kind = (now & bit) != 0 ? MouseReport::Kind::press : MouseReport::Kind::release;
    out.push_back({kind, button, column, row});
  }
  buttons_ = now;
  return out;
}

}  // namespace docwrap

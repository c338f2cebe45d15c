#include "viewer/viewer.h"

namespace docwrap {

namespace {
constexpr uint16_t kLeftButton = 0;
constexpr uint16_t kRightButton = 1;
constexpr uint16_t kLeftDown = 0x0001;
// Motion between two polls must pass this many mickeys to count as a line.
constexpr int16_t kMotionThreshold = 10;
}  // namespace

// Keyboard first, then the left button, the right button and the motion counters.
KeyCode Viewer::read_key() {
  for (;;) {
    if (pc.input_status() != 0) {
      uint8_t byte = pc.direct_char_input();
      if (byte != 0) return character_key(byte);
      return extended_key(pc.direct_char_input());
    }
    if (settings.mouse_present == 0) continue;

    MousePressInfo left = pc.mouse_button_press(kLeftButton);
    if (left.presses > 0) {
      return extended_key((left.buttons_down & kLeftDown) != 0 ? scan::up : scan::page_down);
    }
    MousePressInfo right = pc.mouse_button_press(kRightButton);
    if (right.presses != 0) return extended_key(kEsc);
    MouseMotion motion = pc.mouse_motion();
    if (motion.vertical > kMotionThreshold) return extended_key(scan::down);
    if (motion.vertical < -kMotionThreshold) return extended_key(scan::up);
  }
}

}  // namespace docwrap

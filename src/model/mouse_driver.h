// The mouse driver's state: buttons down, a press count per button and signed
// motion counters in mickeys, each read and reset as the PC driver's services
// do. Fed from terminal reports (8 mickeys per column, 16 per row) or directly.
#pragma once

#include <cstdint>

#include "model/mouse_report.h"
#include "pc/pc.h"

namespace docwrap {

class MouseDriver {
 public:
  static constexpr int kMickeysPerColumn = 8;
  static constexpr int kMickeysPerRow = 16;
  static constexpr int kButtons = 3;

  void take(const MouseReport& report);
  void press(uint8_t button);               // kAnyButton is ignored
  void release(uint8_t button);             // kAnyButton: every button
  void move(int horizontal, int vertical);  // mickeys; positive is right and down

  void reset();                                  // 00h: counters and buttons cleared
  MousePressInfo button_press(uint16_t button);  // 05h: resets that button's count
  MouseMotion motion();                          // 0Bh: resets both counters
  // Something the key source would read: a left or right press, or motion.
  bool has_news() const;

 private:
  void move_to(int column, int row);

  uint16_t buttons_down_ = 0;
  uint16_t presses_[kButtons] = {};
  int32_t motion_x_ = 0;
  int32_t motion_y_ = 0;
  bool position_known_ = false;
  int column_ = 0;
  int row_ = 0;
};

}  // namespace docwrap

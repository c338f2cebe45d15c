/*
 * Turns mouse reports into the counters that the driver's services read and clear. Reports with a
 * cell go through move_to, which adds the distance from the last known cell, before any button
 * change is applied; wheel reports add motion directly. Counts build up until button_press, motion
 * or reset clears them.
 */
#include "model/mouse_driver.h"

namespace docwrap {

namespace {

// The driver's counters are 16-bit and wrap.
int16_t wrap16(int32_t value) {
  // Keeps the low 16 bits: a sum of 40000 mickeys reads as -25536.
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

}  // namespace

void MouseDriver::take(const MouseReport& report) {
  using Kind = MouseReport::Kind;
  switch (report.kind) {
    case Kind::wheel_up:
      // One row of motion, while the remembered cell stays put.
      move(0, -kMickeysPerRow);
      return;
    case Kind::wheel_down:
      move(0, kMickeysPerRow);
      return;
    case Kind::press:
      move_to(report.column, report.row);
      press(report.button);
      return;
    case Kind::release:
      move_to(report.column, report.row);
      release(report.button);
      return;
    case Kind::motion:
      move_to(report.column, report.row);
      return;
  }
}

void MouseDriver::press(uint8_t button) {
  if (button >= kButtons) return;
  buttons_down_ = static_cast<uint16_t>(buttons_down_ | (1u << button));
  ++presses_[button];
}

void MouseDriver::release(uint8_t button) {
  if (button < kButtons) {
    buttons_down_ = static_cast<uint16_t>(buttons_down_ & ~(1u << button));
  } else {
    buttons_down_ = 0;
  }
}

void MouseDriver::move(int horizontal, int vertical) {
  motion_x_ += horizontal;
  motion_y_ += vertical;
}

void MouseDriver::move_to(int column, int row) {
  // The first report only sets the starting cell. After that, going from column 10 to 12 adds 16
  // mickeys.
  if (position_known_) move((column - column_) * kMickeysPerColumn, (row - row_) * kMickeysPerRow);
  position_known_ = true;
  column_ = column;
  row_ = row;
}

// The remembered cell survives, so the next report still counts motion from it.
void MouseDriver::reset() {
  buttons_down_ = 0;
  for (uint16_t& count : presses_) count = 0;
  motion_x_ = 0;
  motion_y_ = 0;
}

MousePressInfo MouseDriver::button_press(uint16_t button) {
  MousePressInfo info{buttons_down_, 0};
  if (button < kButtons) {
    info.presses = presses_[button];
    presses_[button] = 0;
  }
  return info;
}

MouseMotion MouseDriver::motion() {
  MouseMotion moved{wrap16(motion_x_), wrap16(motion_y_)};
  motion_x_ = 0;
  motion_y_ = 0;
  return moved;
}

bool MouseDriver::has_news() const {
  return presses_[0] != 0 || presses_[1] != 0 || motion_x_ != 0 || motion_y_ != 0;
}

}  // namespace docwrap

// One mouse report from the terminal, in the PC driver's button numbering.
#pragma once

#include <cstdint>

namespace docwrap {

// The PC driver's buttons, and a release or motion report that does not say which.
inline constexpr uint8_t kLeftButton = 0;
inline constexpr uint8_t kRightButton = 1;
inline constexpr uint8_t kMiddleButton = 2;
inline constexpr uint8_t kAnyButton = 0xFF;

struct MouseReport {
  enum class Kind : uint8_t { press, release, motion, wheel_up, wheel_down };
  Kind kind;
  uint8_t button;  // kLeftButton, kRightButton, kMiddleButton or kAnyButton
  int column;      // 0-based cell the pointer is on
  int row;
  bool operator==(const MouseReport&) const = default;
};

}  // namespace docwrap

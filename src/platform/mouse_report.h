// One mouse report from the terminal, in the PC driver's button numbering.
#pragma once

#include <cstdint>

namespace docwrap {

// A release or motion report that does not say which button.
inline constexpr uint8_t kAnyButton = 0xFF;

struct MouseReport {
  enum class Kind : uint8_t { press, release, motion, wheel_up, wheel_down };
  Kind kind;
  uint8_t button;  // 0 left, 1 right, 2 middle, or kAnyButton
  int column;      // 0-based cell the pointer is on
  int row;
  bool operator==(const MouseReport&) const = default;
};

}  // namespace docwrap

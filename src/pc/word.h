// The PC's 16-bit arithmetic, said once: wrap-around and signed
// comparisons are deliberate wherever these helpers appear.
#pragma once

#include <cstdint>

namespace docwrap {

inline constexpr int16_t as_signed16(uint16_t value) {
  return static_cast<int16_t>(value);
}
inline constexpr uint16_t add16(uint16_t a, uint16_t b) {
  return static_cast<uint16_t>(a + b);
}
inline constexpr uint16_t sub16(uint16_t a, uint16_t b) {
  return static_cast<uint16_t>(a - b);
}

}  // namespace docwrap

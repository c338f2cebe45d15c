// The click rule every PC's mouse follows: a left press counts as a click when it
// is released within a quarter of a second, as held when it stays down longer.
// The viewer polls far faster than a person clicks, so without the wait a click
// would always read as still down. Each platform gives its own clock.
#pragma once

#include <cstdint>

namespace docwrap {

inline constexpr uint32_t kClickMs = 250;

// How long a left press down for held_ms still waits for its release; 0 once it
// counts as held.
constexpr uint32_t click_wait_left(uint32_t held_ms) {
  return held_ms >= kClickMs ? 0 : kClickMs - held_ms;
}

// For a PC that polls its driver: the buttons down once a left press still down
// has been released or has been held its quarter second. now_ms() is the
// platform's clock in milliseconds (wrapping), read_buttons() the driver's buttons.
template <class Clock, class ReadButtons>
uint16_t buttons_after_a_click(uint16_t buttons, Clock now_ms, ReadButtons read_buttons) {
  const uint32_t pressed = now_ms();
  while ((buttons & 1) != 0 && click_wait_left(now_ms() - pressed) != 0) buttons = read_buttons();
  return buttons;
}

}  // namespace docwrap

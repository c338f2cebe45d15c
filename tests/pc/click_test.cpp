/*
 * Checks how long buttons_after_a_click waits for the left button to come up, using a fake clock
 * that moves only when the mouse is polled.
 */
#include "pc/click.h"

#include <gtest/gtest.h>

#include <vector>

namespace docwrap {
namespace {

// A PC polled every step_ms: the buttons it reports at each poll, then the last again.
struct PolledMouse {
  uint32_t now;
  uint32_t step_ms;
  // Needs at least one entry, because the last one is repeated once the list runs out.
  std::vector<uint16_t> polls;
  size_t polled = 0;

  uint16_t poll() {
    now += step_ms;
    const uint16_t buttons = polls[polled < polls.size() ? polled : polls.size() - 1];
    ++polled;
    return buttons;
  }
};

TEST(ButtonsAfterAClick, WaitAQuarterSecondForTheLeftRelease) {
  struct Case {
    const char* what;
    uint16_t down;  // the buttons the press query reported
    uint32_t start_ms;
    uint32_t step_ms;
    std::vector<uint16_t> polls;
    uint16_t buttons;
    size_t polled;
  };
  // At 55 ms a poll, four polls reach 220 ms and the fifth 275, past the 250 limit; at 10 ms the
  // 25th poll meets it exactly. From FFFFFF00h the fifth poll reads 13h, so the elapsed time must
  // come from an unsigned difference.
  const Case cases[] = {
      {"no button down", 0, 0, 55, {1}, 0, 0},
      {"only the right down", 2, 0, 55, {2}, 2, 0},
      {"released at 110 ms", 1, 0, 55, {1, 0}, 0, 2},
      {"right stays when the left is up", 3, 0, 55, {3, 3, 2}, 2, 3},
      {"held: five BIOS ticks", 1, 0, 55, {1}, 1, 5},
      {"held in fine steps", 1, 0, 10, {1}, 1, 25},
      {"held across the clock's wrap", 1, 0xFFFFFF00u, 55, {1}, 1, 5},
  };
  for (const Case& c : cases) {
    PolledMouse mouse{c.start_ms, c.step_ms, c.polls};
    const uint16_t buttons = buttons_after_a_click(
        c.down, [&] { return mouse.now; }, [&] { return mouse.poll(); });
    EXPECT_EQ(buttons, c.buttons) << c.what;
    EXPECT_EQ(mouse.polled, c.polled) << c.what;
  }
}

}  // namespace
}  // namespace docwrap

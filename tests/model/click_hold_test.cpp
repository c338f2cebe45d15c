#include "model/click_hold.h"

#include <gtest/gtest.h>

#include <vector>

namespace docwrap {
namespace {

using Kind = MouseReport::Kind;

constexpr MouseReport kLeftPress = {Kind::press, 0, 10, 5};
constexpr MouseReport kLeftRelease = {Kind::release, 0, 10, 5};
constexpr MouseReport kNoButtonRelease = {Kind::release, kAnyButton, 10, 5};  // X10 form

struct Timed {
  MouseReport report;
  uint32_t at_ms;
};

// What the driver shows of the left button at now_ms, after the reports and a settle.
TEST(ClickHold, ALeftPressWaitsForItsReleaseOrItsQuarterSecond) {
  struct Case {
    const char* what;
    std::vector<Timed> reports;
    uint32_t now_ms;
    uint16_t presses;
    bool down;
    uint32_t wait_left;
  } cases[] = {
      {"click", {{kLeftPress, 0}, {kLeftRelease, 100}}, 100, 1, false, 0},
      {"released at 249 ms", {{kLeftPress, 0}, {kLeftRelease, 249}}, 300, 1, false, 0},
      {"release naming no button", {{kLeftPress, 0}, {kNoButtonRelease, 9}}, 9, 1, false, 0},
      {"still waiting", {{kLeftPress, 1000}}, 1249, 0, false, 1},
      {"held", {{kLeftPress, 1000}}, 1250, 1, true, 0},
      {"held across the clock's wrap", {{kLeftPress, 0xFFFFFF80}}, 122, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseDriver mouse;
    ClickHold click(mouse);
    for (const Timed& t : c.reports) click.take(t.report, t.at_ms);
    click.settle(c.now_ms);
    EXPECT_EQ(click.wait_left(c.now_ms), c.wait_left);
    MousePressInfo left = mouse.button_press(0);
    EXPECT_EQ(left.presses, c.presses);
    EXPECT_EQ((left.buttons_down & 1) != 0, c.down);
  }
}

// A report behind a held press, two columns to its right, 50 ms later: the press
// reaches the driver first, still down, so the motion counts from its cell.
TEST(ClickHold, AnyOtherReportLetsAHeldPressThroughFirst) {
  struct Case {
    const char* what;
    MouseReport behind;
    int16_t horizontal;
    bool holding;  // a new press waits in its turn
  } cases[] = {
      {"motion", {Kind::motion, kAnyButton, 12, 5}, 16, false},
      {"right press", {Kind::press, 1, 12, 5}, 16, false},
      {"wheel", {Kind::wheel_down, kAnyButton, 12, 5}, 0, false},
      {"another left press", {Kind::press, 0, 12, 5}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseDriver mouse;
    ClickHold click(mouse);
    click.take(kLeftPress, 0);
    click.take(c.behind, 50);
    EXPECT_EQ(click.holding(), c.holding);
    EXPECT_EQ(mouse.motion().horizontal, c.horizontal);
    MousePressInfo left = mouse.button_press(0);
    EXPECT_EQ(left.presses, 1);
    EXPECT_TRUE((left.buttons_down & 1) != 0);
  }
}

// The input ended: no release can come, so the press goes through as it is.
TEST(ClickHold, LetThroughGivesTheHeldPressAtOnce) {
  MouseDriver mouse;
  ClickHold click(mouse);
  click.take(kLeftPress, 0);
  click.let_through();
  EXPECT_FALSE(click.holding());
  EXPECT_EQ(click.wait_left(0), 0u);
  EXPECT_EQ(mouse.button_press(0).buttons_down & 1, 1);
}

}  // namespace
}  // namespace docwrap

/*
 * Plays scripted keys and mouse events to a viewer and checks which document line ends up at the
 * top of the screen. The tests that run it queue their whole input on run.pc before calling
 * run.run(). Two values carry the result: page_top, the first line shown, and next_line, from
 * which the next top is reckoned. Two tests call store_top and validate_top directly with
 * out-of-range tops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

// A key as the script types it: an extended scan code, or a character.
struct Key {
  bool extended;
  uint8_t code;
};
constexpr Key PgDn{true, scan::page_down}, PgUp{true, scan::page_up}, Up{true, scan::up},
    Down{true, scan::down}, Home{true, scan::home}, End{true, scan::end}, F5{true, 0x3F},
    X{false, 'x'};

// A braced list cannot stand beside +, so even a single appended key is written repeat(PgUp, 1).
std::vector<Key> repeat(Key key, int times) {
  return std::vector<Key>(times, key);
}
// Appends to its own copy of a, so kToShortLastPage stays unchanged for the next case that builds
// on it.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct NavigationCase {
  const char* name;
  uint16_t line_count;
  std::vector<Key> keys;
  uint16_t page_top;   // top line on screen after the last key
  uint16_t next_line;  // as the last key (and any render) left it
};

class NavigationKeys : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationKeys, MovesTheTopAsTheKeyTableSays) {
  const NavigationCase& c = GetParam();
  ViewerRun run(numbered_lines(c.line_count));
  for (Key k : c.keys) k.extended ? run.pc.extended(k.code) : run.pc.key(k.code);
  run.run();
  // Ending clears the screen, so row 0 would no longer hold a line to compare.
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.viewer->view.page_top, c.page_top);
  EXPECT_EQ(run.viewer->view.next_line, c.next_line);
  EXPECT_EQ(run.row_text(0), "Line " + std::to_string(c.page_top));
}

// 41 pages of 24 lines leave 7 of the 991 lines, so next_line stops at 991, not 1008.
const std::vector<Key> kToShortLastPage = repeat(PgDn, 41);  // 984..990 on screen

// The rows fit tops reckoned from next_line, not page_top: PgDn takes it as it is, Down subtracts
// 23, Up 25 and PgUp 48. On the short last page next_line is 991, so PgUp gives 943 and Down 968,
// which is back from 984. F5 sets next_line to the top, so Down then gives 48 - 23 = 25. A
// character key takes 24 off next_line and draws nothing; PgDn then goes to 991 - 24 = 967. A
// negative top becomes 0, and one past the end keeps the page.
INSTANTIATE_TEST_SUITE_P(
    Document, NavigationKeys,
    ::testing::Values(NavigationCase{"first_page", 991, {}, 0, 24},
                      NavigationCase{"pgdn", 991, {PgDn}, 24, 48},
                      NavigationCase{"short_last_page", 991, kToShortLastPage, 984, 991},
                      NavigationCase{"pgdn_on_last_page_stays", 991,
                                     kToShortLastPage + repeat(PgDn, 1), 984, 991},
                      NavigationCase{"pgup_from_short_last_page", 991,
                                     kToShortLastPage + repeat(PgUp, 1), 943, 967},
                      NavigationCase{"pgup_on_first_page", 991, {PgUp}, 0, 24},
                      NavigationCase{"pgup_from_top_1", 991, {Down, PgUp}, 0, 24},
                      NavigationCase{"end", 991, {End}, 967, 991},
                      NavigationCase{"down_on_last_full_page", 991, {End, Down}, 968, 991},
                      NavigationCase{"down_again_stays", 991, {End, Down, Down}, 968, 991},
                      NavigationCase{"down_on_short_last_page", 991,
                                     kToShortLastPage + repeat(Down, 1), 968, 991},
                      NavigationCase{"up_at_top", 991, {Up}, 0, 24},
                      NavigationCase{"up", 991, {PgDn, Up}, 23, 47},
                      NavigationCase{"home", 991, {PgDn, PgDn, Home}, 0, 24},
                      NavigationCase{"end_short_document", 10, {End}, 0, 10},
                      NavigationCase{"f5_draws_nothing", 991, {PgDn, PgDn, F5}, 48, 48},
                      NavigationCase{"f5_then_pgdn_same_page", 991, {PgDn, PgDn, F5, PgDn}, 48, 72},
                      NavigationCase{"f5_then_down", 991, {PgDn, PgDn, F5, Down}, 25, 49},
                      NavigationCase{"f5_then_pgup", 991, {PgDn, PgDn, PgDn, F5, PgUp}, 24, 48},
                      NavigationCase{"f5_then_pgup_negative", 991, {PgDn, PgDn, F5, PgUp}, 0, 24},
                      NavigationCase{"character_key_full_page", 991, {PgDn, X}, 24, 24},
                      NavigationCase{"character_key_short_last_page", 991,
                                     kToShortLastPage + repeat(X, 1), 984, 967},
                      NavigationCase{"character_key_then_pgdn", 991,
                                     kToShortLastPage + repeat(X, 1) + repeat(PgDn, 1), 967, 991}),
    [](const ::testing::TestParamInfo<NavigationCase>& p) { return p.param.name; });

TEST(Navigation, FirstPageShowsLinesZeroToTwentyThree) {
  ViewerRun run(numbered_lines(991));
  run.run();
  for (int r = 0; r < 24; ++r) EXPECT_EQ(run.row_text(r), "Line " + std::to_string(r));
}

// FFFFh is what Up gives on the first page, 24 - 25 in 16 bits. FFFEh is stored unchanged, so
// store_top does not catch negative tops in general.
TEST(Navigation, TopOfFFFFhIsStoredAsZero) {
  ViewerRun run(numbered_lines(30));
  run.viewer->store_top(0xFFFF);
  EXPECT_EQ(run.viewer->view.next_line, 0);
  run.viewer->store_top(0xFFFE);
  EXPECT_EQ(run.viewer->view.next_line, 0xFFFE);
}

TEST(Navigation, ValidateTopComparesSigned) {
  ViewerRun run(numbered_lines(100));
  run.viewer->view.page_top = 40;
  EXPECT_EQ(run.viewer->validate_top(99), 99);
  EXPECT_EQ(run.viewer->validate_top(100), 40);    // past the end: the page stays
  // PgUp on the first page gives this, 24 - 48. Compared unsigned it would count as past the end
  // and return 40.
  EXPECT_EQ(run.viewer->validate_top(0xFFE8), 0);  // -24
  EXPECT_EQ(run.viewer->validate_top(0x8000), 0);  // negative as signed
}

struct MouseCase {
  const char* name;
  std::function<void(ScriptedPc&)> act;
  uint16_t page_top;
};

class MouseEvents : public ::testing::TestWithParam<MouseCase> {};

// From page top 48: Up gives 47, Down 49, PgDn 72; nothing keeps 48.
TEST_P(MouseEvents, GivesTheKeyOfItsEvent) {
  ViewerRun run(numbered_lines(991));
  run.pc.extended(scan::page_down).extended(scan::page_down);
  // Queued after both PgDn, so the event meets top 48 and next_line 72.
  GetParam().act(run.pc);
  run.run();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.viewer->view.page_top, GetParam().page_top);
}

// Motion is not carried from one poll to the next: 6 and 6 mickeys around an idle poll give
// nothing, though their sum of 12 would pass the limit that 11 passes.
INSTANTIATE_TEST_SUITE_P(
    Events, MouseEvents,
    ::testing::Values(
        MouseCase{"ten_mickeys_down_nothing", [](ScriptedPc& pc) { pc.mouse_move(0, 10); }, 48},
        MouseCase{"eleven_down", [](ScriptedPc& pc) { pc.mouse_move(0, 11); }, 49},
        MouseCase{"eleven_up", [](ScriptedPc& pc) { pc.mouse_move(0, -11); }, 47},
        MouseCase{"horizontal_never", [](ScriptedPc& pc) { pc.mouse_move(200, 0); }, 48},
        MouseCase{"slow_motion_over_polls_nothing",
                  [](ScriptedPc& pc) { pc.mouse_move(0, 6).idle_poll().mouse_move(0, 6); }, 48},
        MouseCase{"click_still_down_is_up", [](ScriptedPc& pc) { pc.mouse_press(0); }, 47},
        MouseCase{"click_released_is_pgdn", [](ScriptedPc& pc) { pc.mouse_click(0); }, 72}),
    [](const ::testing::TestParamInfo<MouseCase>& p) { return p.param.name; });

TEST(ViewerMouse, RightButtonEndsTheViewer) {
  ViewerRun run(numbered_lines(50));
  run.pc.mouse_click(1);
  run.run();
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 0);
}

// The 50 mickeys are well over the limit, and the PgDn after them shows that keys still work.
TEST(ViewerMouse, WithoutADriverMotionGivesNoKey) {
  ViewerRun run(numbered_lines(991));
  run.pc.set_mouse_installed(false);
  run.pc.mouse_move(0, 50).extended(scan::page_down);
  run.run();
  EXPECT_EQ(run.viewer->settings.mouse_present, 0);
  EXPECT_EQ(run.viewer->view.page_top, 24);  // with a mouse: Down to 1, then PgDn to 25
}

}  // namespace
}  // namespace docwrap

#include "terminal/screen_view.h"

#include <gtest/gtest.h>

#include <string>

namespace docwrap {
namespace {

// Centred in a larger window; at 24 rows the status row shows only while the
// cursor stands on it; below 80x24 the notice.
TEST(ScreenView, PlacesTheScreenAsTheWindowsSizeAllows) {
  struct Case {
    int columns, rows;
    bool cursor_on_status_row;
    ScreenView view;
  };
  const Case cases[] = {
      {80, 25, false, {true, 25, 0, 0, 0}},   {80, 25, true, {true, 25, 0, 0, 0}},
      {100, 30, false, {true, 25, 0, 2, 10}}, {81, 26, true, {true, 25, 0, 0, 0}},
      {80, 24, false, {true, 24, 0, 0, 0}},   {80, 24, true, {true, 24, 1, 0, 0}},
      {120, 24, true, {true, 24, 1, 0, 20}},  {79, 25, false, {false, 25, 0, 0, 0}},
      {80, 23, false, {false, 24, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TextScreen model;
    model.set_cursor_position(c.cursor_on_status_row ? kStatusRow : 3, 10);
    model.set_cursor_shape(6, 7);
    ScreenView view = screen_view(model, c.columns, c.rows);
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    EXPECT_EQ(view.fits, c.view.fits);
    if (!view.fits) continue;
    EXPECT_EQ(view.rows, c.view.rows);
    EXPECT_EQ(view.first_row, c.view.first_row);
    EXPECT_EQ(view.top, c.view.top);
    EXPECT_EQ(view.left, c.view.left);
  }
}

// A hidden cursor on the status row is no prompt: the page stays in view.
TEST(ScreenView, AHiddenCursorKeepsThePageInView) {
  TextScreen model;
  model.set_cursor_position(kStatusRow, 0);
  model.set_cursor_shape(0x20, 0);
  EXPECT_EQ(screen_view(model, 80, 24).first_row, 0);
}

// The fullest wording that fits: how to leave and how to get room, same at any time.
TEST(SizeNotice, SaysAsMuchAsTheTerminalHoldsAndNoMore) {
  struct Case {
    int columns, rows;
    std::string text;
  };
  const Case cases[] = {
      {79, 24,
       "docwrap needs a window of at least 80x24 characters; this one is 79x24. Make it\n"
       "larger (drag its corner, or choose a smaller font), or press ESC to leave."},
      {40, 3,
       "docwrap needs at least 80x24 (now 40x3):\nmake the window larger, or press ESC to\nleave."},
      {40, 2, "Needs 80x24 (now 40x2): enlarge the\nwindow, or ESC to leave."},
      {30, 2, "Needs 80x24; ESC leaves"},
      {12, 2, "Needs 80x24;\nESC leaves"},
      {5, 1, "80x24"},
      {3, 1, "80x"},
  };
  for (const Case& c : cases) {
    std::string text = size_notice(c.columns, c.rows);
    EXPECT_EQ(text, c.text) << c.columns << "x" << c.rows;
  }
}

}  // namespace
}  // namespace docwrap

// Where the 80x25 screen goes in a terminal or console window of some size: the
// whole screen centred in a larger one; in one of exactly 24 rows the page's
// rows 0-23, or rows 1-24 while the status row is in use (the cursor shown on
// it); in a smaller one a notice instead.
#pragma once

#include <string>

#include "model/text_screen.h"

namespace docwrap {

struct ScreenView {
  static constexpr int kLeastRows = TextScreen::kRows - 1;
  static constexpr int kLeastColumns = TextScreen::kColumns;

  bool fits = false;  // false: the window is too small, show the notice
  int rows = 0;       // PC rows shown, 25 or 24
  int first_row = 0;  // the PC row at the view's top
  int top = 0;        // where the view starts in the window
  int left = 0;
};

ScreenView screen_view(const TextScreen& model, int window_columns, int window_rows);

// The notice's wording for a window of this size, cut into lines that fit it.
std::string size_notice(int columns, int rows);

}  // namespace docwrap

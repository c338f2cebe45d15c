/*
 * Works out where the PC screen sits in a window and words the message for a window too small for
 * it. Both functions depend on their arguments alone, so a resize or a cursor move onto the status
 * row needs a new call. size_notice() runs its wordings through wrapped(), longest first, until
 * one has few enough lines.
 */
#include "terminal/screen_view.h"

#include <algorithm>

namespace docwrap {

namespace {

// Words cut into lines of at most width characters; a longer word is cut too.
std::string wrapped(const std::string& text, int width, int& lines) {
  std::string out, line;
  lines = 0;
  auto finish_line = [&] {
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
    ++lines;
  };
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    // At width 5 "terminals" gives the line "termi", and "nals" may share the next line with later
    // words. Width must be at least 1, or nothing is cut off and the loop never ends.
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) finish_line();
      line = word.substr(0, static_cast<size_t>(width));
      word.erase(0, static_cast<size_t>(width));
      finish_line();
    }
    if (word.empty()) continue;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) finish_line();
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) finish_line();
  return out;
}

}  // namespace

ScreenView screen_view(const TextScreen& model, int window_columns, int window_rows) {
  ScreenView view;
  view.fits = window_rows >= ScreenView::kLeastRows && window_columns >= ScreenView::kLeastColumns;
  view.rows = window_rows >= TextScreen::kRows ? TextScreen::kRows : ScreenView::kLeastRows;
  const CursorInfo cursor = model.cursor();
  const bool status_row_in_use = !model.cursor_hidden() && cursor.row == kStatusRow;
  view.first_row = view.rows == TextScreen::kRows || !status_row_in_use ? 0 : 1;
  // A 100x30 window gives top 2 and left 10. When fits is false these can be negative: 20 rows
  // give -2.
  view.top = (window_rows - view.rows) / 2;
  view.left = (window_columns - TextScreen::kColumns) / 2;
  return view;
}

// Shown once or on a resize: compiled for size, as every built document carries it.
[[gnu::cold]] std::string size_notice(int columns, int rows) {
  const std::string least =
      std::to_string(ScreenView::kLeastColumns) + "x" + std::to_string(ScreenView::kLeastRows);
  const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
  // The fullest wording that fits the terminal.
  const std::string wordings[] = {
      "docwrap needs a window of at least " + least + " characters; this one is " + size +
          ". Make it larger (drag its corner, or choose a smaller font), or press ESC to leave.",
      "docwrap needs at least " + least + " (now " + size +
          "): make the window larger, or press ESC to leave.",
      "Needs " + least + " (now " + size + "): enlarge the window, or ESC to leave.",
      "Needs " + least + "; ESC leaves",
      least,
  };
  // At 3 columns and 1 row even "80x24" takes two lines, "80x" and "24", so the loop finds nothing
  // and the notice is cut to "80x" below.
  for (const std::string& wording : wordings) {
    int lines = 0;
    std::string text = wrapped(wording, std::max(columns, 1), lines);
    if (lines <= rows) return text;
  }
  return least.substr(0, static_cast<size_t>(std::max(columns, 0)));
}

}  // namespace docwrap

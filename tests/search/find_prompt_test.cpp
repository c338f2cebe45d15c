#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

const std::string kLabel = " Find:              ";

std::vector<std::string> thirty_lines_with(int line, const std::string& text) {
  std::vector<std::string> lines = numbered_lines(30);
  lines[line] = text;
  return lines;
}

// The status row as start-up draws it, before any key.
std::string status_row() {
  ViewerRun run(numbered_lines(30));
  run.run();
  return run.row(24);
}

// Takes the length from count, so an entry ended at once gives an empty string and no terminating
// zero byte is needed.
std::string pattern_of(const Viewer& v) {
  return std::string(reinterpret_cast<const char*>(v.find_field.buffer), v.find_field.count);
}

TEST(FindPrompt, WhileOpenShowsTheLabelAndTheTextFromColumn40WithTheCursor) {
  ViewerRun run(numbered_lines(30));
  run.pc.keys("Fpea");  // the script ends with the entry still open
  run.run();
  const std::string before = status_row();
  // Column 40 is the one right after the colon: the text starts there, no blank between.
  EXPECT_EQ(run.row(24).substr(34, 20), " Find:pea           ");
  // The entry owns columns 34 to 53 only; the cells on both sides must equal those of the row
  // drawn without keys.
  EXPECT_EQ(run.row(24).substr(0, 34), before.substr(0, 34));
  EXPECT_EQ(run.row(24).substr(54), before.substr(54));
  EXPECT_EQ(run.attr(24, 40), run.viewer->doc.status_attr());
  EXPECT_FALSE(run.pc.screen().cursor_hidden());
  EXPECT_EQ(run.pc.screen().cursor().row, 24);
  // 40 plus the three bytes typed: the cursor waits where the next one would go.
  EXPECT_EQ(run.pc.screen().cursor().column, 43);
}

TEST(FindPrompt, AfterTheEntryTheStatusLineIsBackAndTheCursorHidden) {
  ViewerRun run(numbered_lines(30));
  run.pc.keys("Fpea\r");
  run.run();
  EXPECT_EQ(run.row(24), status_row());
  EXPECT_TRUE(run.pc.screen().cursor_hidden());
  EXPECT_EQ(run.pc.screen().cursor().row, 24);
  EXPECT_EQ(run.pc.screen().cursor().column, 34);
}

// match_col is compared only when found is true, so the 0 in the other cases is a filler.
struct EntryCase {
  const char* name;
  std::string typed;    // after the F that opens the prompt
  std::string line;     // line 3 of the document
  std::string pattern;  // what the search looks for
  bool found;
  uint8_t match_col;
};

class FindEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(FindEntry, SearchesForTheFoldedTextTyped) {
  const EntryCase& c = GetParam();
  ViewerRun run(thirty_lines_with(3, c.line));
  run.pc.key('F').keys(c.typed);
  run.run();
  const Viewer& v = *run.viewer;
  EXPECT_EQ(pattern_of(v), c.pattern);
  EXPECT_EQ(v.search.highlight_on, c.found ? 1 : 0);
  // An empty pattern counts as a failed search too, so ending the entry at once still rings the
  // bell.
  EXPECT_EQ(run.pc.bells(), c.found ? 0 : 1);
  if (c.found) {
    EXPECT_EQ(v.search.search_pos, 3);
    EXPECT_EQ(v.search.match_col, c.match_col);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FindEntry,
    ::testing::Values(EntryCase{"capitals_lowered_in_place", "Hello World\r", "say hello world now",
                                "hello world", true, 4},
                      EntryCase{"blank_between_capitals", "A B\r", "x a b", "a b", true, 2},
                      // Ü (9Ah) typed, ü (81h) searched for.
                      EntryCase{"cp437_capital_lowered", "Z\x9ARICH\r", "in Z\x81rich", "z\x81rich",
                                true, 3},
                      EntryCase{"esc_searches_what_was_typed", "pe\x1B", "a pear", "pe", true, 2},
                      EntryCase{"esc_at_once_searches_nothing", "\x1B", "a pear", "", false, 0},
                      EntryCase{"enter_at_once_searches_nothing", "\r", "a pear", "", false, 0}),
    [](const ::testing::TestParamInfo<EntryCase>& p) { return p.param.name; });

// The twelfth byte ends the entry; the two keys after it reach the viewer as repeats.
TEST(FindEntry, FourteenKeysGiveTwelveBytesAndTwoKeysForTheViewer) {
  std::vector<std::string> lines = numbered_lines(30);
  for (int line : {3, 7, 9}) lines[line] = "abcdefghijkl";
  ViewerRun run(lines);
  run.pc.keys("Fabcdefghijklrr");
  run.run();
  EXPECT_EQ(pattern_of(*run.viewer), "abcdefghijkl");
  EXPECT_EQ(run.viewer->search.search_pos, 9);
  EXPECT_EQ(run.pc.stdout_bytes(), kLabel + "abcdefghijkl");
}

TEST(FindPrompt, RedirectedOutputTakesLabelEchoAndBellWhileTheScreenKeepsTheStatusLine) {
  ViewerRun run(numbered_lines(30));
  run.pc.set_stdout_is_console(false);
  run.pc.keys("Fzz\r");
  run.run();
  // No numbered line holds "zz", so the search fails and its bell byte, 07h, follows the echo.
  EXPECT_EQ(run.pc.stdout_bytes(), kLabel + "zz\x07");
  EXPECT_EQ(run.row(24), status_row());
}

}  // namespace
}  // namespace docwrap

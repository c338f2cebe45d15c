/*
 * Checks the page prompt: a first digit opens it on the status row, the digits after it form the
 * number, and the viewer moves to that page. Pages count from 1 and hold 24 lines, so page n
 * starts at line (n - 1) * 24. Some tests play a whole script through run() and look at the drawn
 * page, while others call page_to_line() directly. The OneKey tests handle a single key from a
 * waiting viewer, which leaves redraw and next_line readable before anything is drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

// The text is 79 characters long, so comparisons with row 24 leave out its last column.
const std::string kStatusText =
    " ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  \x18\x19  PgDn   ";

// A 991-line document shown from line 48 (next_line 72), the script then typed.
ViewerRun at_line_48(const std::string& typed) {
  ViewerRun run(numbered_lines(991));
  run.pc.extended(scan::page_down).extended(scan::page_down).keys(typed);
  return run;
}

struct PageCase {
  const char* typed;  // after the opening digit, which is not part of the number
  uint16_t top;
};

class PageEntry : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageEntry, ShowsTheTypedPageOrKeepsThePage) {
  std::string digits = GetParam().typed;
  // The 9 only opens the prompt. A third digit ends the entry by itself, so Enter is added to
  // shorter ones only; after three digits it would reach the viewer as a key of its own.
  ViewerRun run = at_line_48("9" + digits + (digits.size() < 3 ? "\r" : ""));
  run.run();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.viewer->view.page_top, GetParam().top);
  EXPECT_EQ(run.row_text(0), "Line " + std::to_string(GetParam().top));
}

// The last page of 991 lines is 984..990, page 42; the index of a page is one byte.
INSTANTIATE_TEST_SUITE_P(Document991, PageEntry,
                         ::testing::Values(PageCase{"1", 0}, PageCase{"01", 0}, PageCase{"001", 0},
                                           PageCase{"2", 24}, PageCase{"007", 144},
                                           PageCase{"12", 264}, PageCase{"42", 984},
                                           PageCase{"43", 48}, PageCase{"256", 48},
                                           PageCase{"0", 48}, PageCase{"00", 48},
                                           PageCase{"000", 48}, PageCase{"257", 0},
                                           PageCase{"298", 984}, PageCase{"999", 48}));

TEST(PageToLine, WrapsTheIndexInOneByte) {
  ViewerRun run(numbered_lines(0x7FFF));
  run.viewer->view.page_top = 100;
  EXPECT_EQ(run.viewer->page_to_line(1), 0);
  EXPECT_EQ(run.viewer->page_to_line(256), 6120);
  EXPECT_EQ(run.viewer->page_to_line(257), 0);
  EXPECT_EQ(run.viewer->page_to_line(0), 6120);
  EXPECT_EQ(run.viewer->page_to_line(0xFFFF), 6096);  // index FEh
}

TEST(PageToLine, PastTheEndKeepsPageTop) {
  ViewerRun run(numbered_lines(50));
  run.viewer->view.page_top = 7;
  EXPECT_EQ(run.viewer->page_to_line(3), 48);
  EXPECT_EQ(run.viewer->page_to_line(4), 7);
}

struct EmptyCase {
  const char* name;
  uint16_t line_count;
  int page_downs;
  uint16_t top;
};

class EmptyEntry : public ::testing::TestWithParam<EmptyCase> {};

// Enter straight after the opening digit leaves the number empty, and the top becomes next_line
// less 24, but not below 0. After 41 PgDn the last page runs from 984 to 990 and next_line is 991,
// which gives 967. With 10 lines the result stops at 0.
TEST_P(EmptyEntry, ShowsTheTwentyFourLinesBeforeNextLine) {
  const EmptyCase& c = GetParam();
  ViewerRun run(numbered_lines(c.line_count));
  for (int i = 0; i < c.page_downs; ++i) run.pc.extended(scan::page_down);
  run.pc.keys("5\r");
  run.run();
  EXPECT_EQ(run.viewer->view.page_top, c.top);
  EXPECT_EQ(run.row_text(0), "Line " + std::to_string(c.top));
}

INSTANTIATE_TEST_SUITE_P(Entries, EmptyEntry,
                         ::testing::Values(EmptyCase{"full_page_drawn_again", 991, 2, 48},
                                           EmptyCase{"short_last_page_shows_the_last_24", 991, 41,
                                                     967},
                                           EmptyCase{"short_document_line_0", 10, 0, 0}),
                         [](const ::testing::TestParamInfo<EmptyCase>& p) { return p.param.name; });

// Runs until the viewer waits for a key after the script, then handles one more.
struct OneKey : ::testing::Test {
  bool handle(const std::string& typed) {
    run.pc.keys(typed);
    return run.viewer->handle_key();
  }
  ViewerRun run = at_line_48("");
  void SetUp() override { run.run(); }
};

TEST_F(OneKey, AcceptedEntryRedrawsEvenWhenThePageStays) {
  // The 5 opens the prompt and 999 lies past the end, so the line found is the current top, 48.
  // The page is still requested again.
  EXPECT_FALSE(handle("5999"));
  EXPECT_EQ(run.viewer->view.redraw, 1);
  EXPECT_EQ(run.viewer->view.next_line, 48);
}

TEST_F(OneKey, EscAfterDigitsLeavesThePageUndrawn) {
  EXPECT_FALSE(handle("512\x1b"));
  EXPECT_EQ(run.viewer->view.redraw, 0);
  EXPECT_EQ(run.viewer->view.next_line, 48);  // drop_key: back to the top on screen
  EXPECT_EQ(run.row(24).substr(0, 79), kStatusText);
  EXPECT_TRUE(run.pc.screen().cursor_hidden());
}

TEST_F(OneKey, EndingRestoresTheStatusRowAndHidesTheCursor) {
  EXPECT_FALSE(handle("52\r"));
  EXPECT_EQ(run.row(24).substr(0, 79), kStatusText);
  EXPECT_TRUE(run.pc.screen().cursor_hidden());
  EXPECT_EQ(run.pc.screen().cursor().row, 24);
  EXPECT_EQ(run.pc.screen().cursor().column, 34);
}

TEST_F(OneKey, OpenPromptShowsTheLabelAndAVisibleCursor) {
  // Two digits without Enter make the prompt ask for a key that is not there. The exception leaves
  // the prompt open on screen for the checks below.
  EXPECT_THROW(handle("512"), ScriptEnded);
  // The label fills columns 44 to 54 and the digits start at column 51, so after two of them the
  // cursor is at 53.
  EXPECT_EQ(run.row(24).substr(44, 11), " Page: 12  ");
  EXPECT_EQ(run.row(24).substr(0, 44), kStatusText.substr(0, 44));
  EXPECT_EQ(run.row(24).substr(55, 24), kStatusText.substr(55));
  EXPECT_EQ(run.attr(24, 44), run.attr(24, 43));  // the label takes the row's colours
  EXPECT_FALSE(run.pc.screen().cursor_hidden());
  EXPECT_EQ(run.pc.screen().cursor().column, 53);
}

TEST_F(OneKey, ADigitAfterADialogOnlyRestoresThePage) {
  // Sets by hand the mark that asks for the page to be brought back. The 3 is spent on that; had
  // it opened a prompt, the empty script would have thrown ScriptEnded.
  run.viewer->view.restore_page = 1;
  EXPECT_FALSE(handle("3"));
  EXPECT_EQ(run.viewer->view.restore_page, 0);
  EXPECT_EQ(run.viewer->view.redraw, 1);
  EXPECT_EQ(run.viewer->view.next_line, 48);
  EXPECT_TRUE(run.pc.script_empty());  // no prompt read anything
}

TEST(PagePrompt, RedirectedLabelAndEchoGoToStandardOutput) {
  ViewerRun run = at_line_48("52\r");
  run.pc.set_stdout_is_console(false);
  run.pc.set_command_tail(" /s");
  run.run();
  const std::string& out = run.pc.stdout_bytes();
  // In a stream the digit follows the whole label with its five blanks, whereas on screen it is
  // written over them.
  EXPECT_NE(out.find(" Page:     2"), std::string::npos);
  EXPECT_EQ(run.viewer->view.page_top, 24);
}

TEST(PagePrompt, MouseClicksWaitUntilThePromptHasEnded) {
  ViewerRun run(numbered_lines(991));
  // The clicks sit between the digits but are held back. Page 2 puts the top at 24, then the left
  // click moves it to 48.
  run.pc.key('5').mouse_click(0).mouse_click(1).keys("2\r");
  run.run();
  // The clicks arrive after the prompt: the left one pages on, the right one exits.
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.viewer->view.page_top, 48);
}

}  // namespace
}  // namespace docwrap

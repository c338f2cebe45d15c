/*
 * Drives the viewer on a scripted PC and checks the box that F1 opens: its text and colours, the
 * input that closes it, and the page that comes back. Building a ViewerRun only queues keys, so a
 * test can still add input or change the adapter's output settings before run() plays the script.
 * The run stops when the viewer wants a key and none is left, so the checks see the screen as it
 * stood at that moment. The last two tests leave this pattern: one calls handle_key() itself, the
 * other uses pause mode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

// Each line ends in CR LF, the form in which the help text is expected on redirected standard
// output.
std::string help_bytes(const DocumentParams& params = DocumentParams()) {
  std::string text;
  for (const std::string& line : params.help_lines) text += line + "\r\n";
  return text;
}

// A 991-line document shown from line 48, then F1 and what follows.
ViewerRun help_at_line_48(TextScreen::Adapter adapter = TextScreen::Adapter::colour,
                          const DocumentParams& params = DocumentParams()) {
  // A page is 24 lines, so two PgDn take the top from 0 to 24 to 48 before F1 is read.
  ViewerRun run(numbered_lines(991), params, adapter);
  run.pc.extended(scan::page_down).extended(scan::page_down).extended(scan::f1);
  return run;
}

// The window is 17 rows by 41 columns: one row and two columns more than the 16 help lines of 39
// characters.
bool window_is(const ViewerRun& run, uint8_t attr) {
  for (int r = 0; r <= 16; ++r)
    for (int c = 0; c <= 40; ++c)
      if (run.attr(r, c) != attr) return false;
  return true;
}

TEST(HelpBox, ShowsTheSixteenLinesInAWindowOfAttrC) {
  ViewerRun run = help_at_line_48();
  run.run();
  const auto& lines = default_help_lines();
  for (int r = 0; r < 16; ++r) EXPECT_EQ(run.row(r).substr(0, 41), lines[r] + "  ") << r;
  EXPECT_EQ(run.row(16).substr(0, 41), std::string(41, ' '));
  EXPECT_TRUE(window_is(run, 0x71));
  // Outside the window the page stays as it was drawn.
  EXPECT_EQ(run.attr(0, 41), 0x1F);
  // Row 17 is the first one below the window, and 48 + 17 = 65.
  EXPECT_EQ(run.row_text(17), "Line 65");
  EXPECT_EQ(run.attr(17, 0), 0x1F);
  EXPECT_EQ(run.row(24).substr(0, 10), " ESC:Exit ");
  EXPECT_TRUE(run.pc.screen().cursor_hidden());
  EXPECT_EQ(run.pc.screen().cursor().row, 16);
  EXPECT_EQ(run.pc.screen().cursor().column, 0);
}

TEST(HelpBox, IsBrightWhiteOnBlackOnAMonochromeAdapter) {
  ViewerRun run = help_at_line_48(TextScreen::Adapter::mono);
  run.run();
  EXPECT_TRUE(window_is(run, 0x0F));
  EXPECT_EQ(run.row(0).substr(0, 39), default_help_lines()[0]);
}

TEST(HelpBox, ShowsTheDocumentsOwnHelpText) {
  DocumentParams params;
  // The replacement keeps the width of 39: a border, 18 characters of text, 19 spaces and a
  // border.
  params.help_lines[1] = std::string("\xB3 Our own help line") + std::string(19, ' ') + "\xB3";
  ViewerRun run = help_at_line_48(TextScreen::Adapter::colour, params);
  run.run();
  EXPECT_EQ(run.row(1).substr(0, 39), params.help_lines[1]);
}

TEST(HelpBox, RedirectedTextLeavesTheWindowEmptyInEveryOutputMode) {
  ViewerRun run = help_at_line_48();
  run.pc.set_command_tail(" /s");
  run.pc.set_stdout_is_console(false);
  run.run();
  const std::string& out = run.pc.stdout_bytes();
  const std::string help = help_bytes();
  // Without this check a short output would make the subtraction below wrap round. Only the tail
  // is compared, because other output may come before the help text.
  ASSERT_GE(out.size(), help.size());
  EXPECT_EQ(out.substr(out.size() - help.size()), help);
  for (int r = 0; r <= 16; ++r) EXPECT_EQ(run.row(r).substr(0, 41), std::string(41, ' ')) << r;
  EXPECT_TRUE(window_is(run, 0x71));
}

struct KeyCase {
  const char* name;
  std::function<void(ScriptedPc&)> press;
  bool closes;
};

class WhileHelpIsShown : public ::testing::TestWithParam<KeyCase> {};

// The case's input is queued behind F1, so the open box reads it. An unchanged page_top shows that
// PgDn was swallowed, not saved up for the page underneath.
TEST_P(WhileHelpIsShown, OnlyEscAndTheRightButtonClose) {
  ViewerRun run = help_at_line_48();
  GetParam().press(run.pc);
  run.run();
  // The right button must close only the box; on a plain page the same click ends the viewer.
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.viewer->view.page_top, 48);
  if (GetParam().closes) {
    EXPECT_EQ(run.row_text(0), "Line 48");  // the same page, drawn afresh
    EXPECT_EQ(run.attr(0, 0), 0x1F);
    EXPECT_EQ(run.viewer->view.restore_page, 0);
  } else {
    EXPECT_EQ(run.row(0).substr(0, 39), default_help_lines()[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WhileHelpIsShown,
    ::testing::Values(
        KeyCase{"esc", [](ScriptedPc& pc) { pc.key(0x1B); }, true},
        KeyCase{"right_button", [](ScriptedPc& pc) { pc.mouse_click(1); }, true},
        KeyCase{"pgdn", [](ScriptedPc& pc) { pc.extended(scan::page_down); }, false},
        KeyCase{"f1", [](ScriptedPc& pc) { pc.extended(scan::f1); }, false},
        KeyCase{"letters_and_digits", [](ScriptedPc& pc) { pc.keys("xq5\r"); }, false},
        KeyCase{"left_button", [](ScriptedPc& pc) { pc.mouse_click(0).mouse_press(0); }, false},
        KeyCase{"mouse_motion", [](ScriptedPc& pc) { pc.mouse_move(0, 40).mouse_move(0, -40); },
                false},
        KeyCase{"keys_then_esc", [](ScriptedPc& pc) { pc.extended(scan::down).keys("x\x1b"); },
                true}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return p.param.name; });

TEST(HelpBox, ClosingDrawsThePageAgainWithoutTheHighlight) {
  ViewerRun run(numbered_lines(991));
  run.pc.extended(scan::page_down).extended(scan::page_down);
  run.run();
  run.viewer->search.highlight_on = 1;
  run.viewer->search.match_row = 3;
  run.pc.extended(scan::f1).key(0x1B);
  // One call takes both F1 and Esc. The page is only requested at that point, which is why redraw
  // is still 1 and next_line has gone from 72 back to 48.
  EXPECT_FALSE(run.viewer->handle_key());
  EXPECT_EQ(run.viewer->search.highlight_on, 0);
  EXPECT_EQ(run.viewer->view.restore_page, 0);
  EXPECT_EQ(run.viewer->view.redraw, 1);
  EXPECT_EQ(run.viewer->view.next_line, 48);
}

TEST(HelpBox, OpensNoBoxInPauseMode) {
  ViewerRun run(numbered_lines(991));
  run.pc.set_command_tail(" /p");
  run.pc.set_stdout_is_console(false);
  run.pc.extended(scan::f1);
  run.run();
  EXPECT_EQ(run.viewer->view.page_top, 24);
  EXPECT_EQ(run.pc.stdout_bytes().find(default_help_lines()[0]), std::string::npos);
}

}  // namespace
}  // namespace docwrap

/*
 * Runs the whole viewer over small documents and compares the resulting screen, cell by cell, or
 * the bytes sent to standard output. A ViewerRun is given its lines, then any keys and command
 * tail, and only then run(); the checks read rows and attributes afterwards. A page is 24 rows, 0
 * to 23, with the status line on row 24, and cells that no text reaches in direct drawing hold
 * 00h.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

constexpr uint8_t kText = 0x1F, kA = 0x1E, kB = 0x1B, kC = 0x71;
const std::string MA = "\xE0", MB = "\xE1", MC = "\xE2";

std::string attrs(const ViewerRun& run, int row, int from, int count) {
  std::string s;
  for (int c = from; c < from + count; ++c) s += static_cast<char>(run.attr(row, c));
  return s;
}

TEST(DirectRender, TabIsEightBlanksWhateverTheColumn) {
  ViewerRun run({"ab\tc"});
  run.run();
  // Two letters and eight blanks put the c in column 10. A tab that went on to the next multiple
  // of 8 would put it in column 8.
  EXPECT_EQ(run.row(0).substr(0, 11), "ab        c");
  EXPECT_EQ(run.ch(0, 11), 0x00);
}

// Each case: one line of a fixture and the attributes of its first cells.
struct MarkerCase {
  const char* name;
  std::string line;
  std::string text;  // the characters drawn from column 0
  std::vector<uint8_t> attrs;
};

class Markers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(Markers, SwitchTheRunningAttributeAndTakeNoCell) {
  const MarkerCase& c = GetParam();
  ViewerRun run({c.line});
  run.run();
  EXPECT_EQ(run.row(0).substr(0, c.text.size()), c.text);
  EXPECT_EQ(attrs(run, 0, 0, static_cast<int>(c.attrs.size())),
            std::string(c.attrs.begin(), c.attrs.end()));
}

// A marker switches to its own attribute, or back to the text attribute if its own is already
// running. There is no nesting: in the case that starts with MB, the second MA ends in kText and
// does not return to kB.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Markers,
    ::testing::Values(
        MarkerCase{"pair_a", "x" + MA + "yy" + MA + "z", "xyyz", {kText, kA, kA, kText}},
        MarkerCase{"pair_b", "x" + MB + "y" + MB + "z", "xyz", {kText, kB, kText}},
        MarkerCase{"pair_c", "x" + MC + "y" + MC + "z", "xyz", {kText, kC, kText}},
        MarkerCase{
            "a_while_b_switches_to_a", MB + "x" + MA + "y" + MA + "z", "xyz", {kB, kA, kText}},
        MarkerCase{"tab_takes_running_attr",
                   MA + "\t" + MA + "x",
                   "        x",
                   {kA, kA, kA, kA, kA, kA, kA, kA, kText}}),
    [](const ::testing::TestParamInfo<MarkerCase>& p) { return p.param.name; });

TEST(DirectRender, MarkerWhosePairAttributeIsTextAttrChangesNothing) {
  DocumentParams params;
  params.attr_a = params.text_attr;
  ViewerRun run({"x" + MA + "y"}, params);
  run.run();
  EXPECT_EQ(attrs(run, 0, 0, 2), std::string(2, static_cast<char>(kText)));
}

TEST(DirectRender, LoneMarkerCarriesIntoFollowingLinesButNotTheNextPage) {
  std::vector<std::string> lines = numbered_lines(48);
  lines[22] = "a" + MB + "b";
  ViewerRun run(lines);
  run.pc.extended(scan::down);  // top 1: line 22 on row 21, line 24 on row 23
  run.run();
  EXPECT_EQ(run.attr(21, 1), kB);
  EXPECT_EQ(run.attr(22, 0), kB);
  EXPECT_EQ(run.attr(23, 0), kB);

  // The page before ended in attr_b; a new page starts again in clear_attr.
  ViewerRun next(lines);
  next.pc.extended(scan::down).extended(scan::down);
  next.run();
  EXPECT_EQ(next.attr(0, 0), kText);
  EXPECT_EQ(next.attr(21, 0), kB);
}

TEST(DirectRender, EmptyRecordAndRowsBelowAShortPageKeep00hInTextAttr) {
  std::vector<std::string> lines = numbered_lines(30);
  lines[25] = "";
  ViewerRun run(lines);
  run.pc.extended(scan::page_down);
  run.run();
  EXPECT_EQ(run.row_text(0), "Line 24");
  for (int r : {1, 6, 23}) {
    EXPECT_EQ(run.row(r), std::string(80, '\0')) << "row " << r;
    EXPECT_EQ(run.attr(r, 40), kText) << "row " << r;
  }
  EXPECT_EQ(run.viewer->view.next_line, 30);
}

TEST(DirectRender, WideLineSpillsIntoTheNextRowAndStaysPastTheNextLine) {
  ViewerRun run({std::string(100, 'a'), "bb"});
  run.run();
  EXPECT_EQ(run.row(0), std::string(80, 'a'));
  // The first line leaves 20 letters on row 1; the second is drawn over columns 0 and 1 and clears
  // nothing behind it, so 18 remain.
  EXPECT_EQ(run.row(1).substr(0, 20), "bb" + std::string(18, 'a'));
  EXPECT_EQ(run.ch(1, 20), 0x00);
}

// A line is written in runs of a row or so: a TAB begun in a row's last cell and
// a marker behind it land as written one cell at a time, also with /c, where
// each character is a run of its own.
TEST(DirectRender, RunsOfCellsSplitNothingAcrossTheirEnds) {
  for (const char* tail : {"", " /c"}) {
    // The tab puts one blank in column 79 and seven on row 1, so Q lands in column 7 and R in
    // column 8. The next line then puts its b over column 0, which leaves six blanks before QR.
    ViewerRun run({std::string(79, 'a') + "\tQ" + MA + "R", "b"});
    run.pc.set_command_tail(tail);
    run.run();
    EXPECT_EQ(run.row(0), std::string(79, 'a') + " ") << tail;
    EXPECT_EQ(run.row(1).substr(0, 9), "b      QR") << tail;
    EXPECT_EQ(run.ch(1, 9), 0x00) << tail;
    EXPECT_EQ(attrs(run, 1, 7, 2), std::string({static_cast<char>(kText), static_cast<char>(kA)}))
        << tail;
  }
}

TEST(DirectRender, LastLineOfAFullPageSpillsOverTheStatusLine) {
  std::vector<std::string> lines = numbered_lines(24);
  // The letters fill row 23 exactly, so the tab takes columns 0 to 7 of row 24 and Q column 8. Q
  // shows in the text attribute only if the text is drawn after the status line.
  lines[23] = std::string(80, 'z') + "\tQ";
  ViewerRun run(lines);
  run.run();
  EXPECT_EQ(run.row(24).substr(0, 9), "        Q");
  EXPECT_EQ(run.attr(24, 8), kText);
  EXPECT_EQ(run.row(24).substr(12, 7), "F1:Help");  // the rest of the status line stays
}

TEST(DirectRender, MonochromeStartsTextIn07hOnAPageBlankedWithTextAttr) {
  ViewerRun run({"x" + MA + "y" + MA + "z", "w"}, DocumentParams(), TextScreen::Adapter::mono);
  run.run();
  EXPECT_EQ(run.viewer->settings.video_segment, kMonoSegment);
  // Only the start of the page runs in 07h. The closing marker switches to the text attribute, not
  // back to 07h, and the next line carries on in it.
  EXPECT_EQ(attrs(run, 0, 0, 3),
            std::string({0x07, static_cast<char>(kA), static_cast<char>(kText)}));
  EXPECT_EQ(run.attr(1, 0), kText);
  EXPECT_EQ(run.attr(5, 5), kText);
}

TEST(DirectRender, RetraceWaitPollsThePortPerCharacterButNotForTabs) {
  ViewerRun plain({"\t\t\t\t"});
  plain.pc.set_command_tail(" /c");
  plain.run();
  ViewerRun text({"abcd"});
  text.pc.set_command_tail(" /c");
  text.run();
  // The tabs fill 32 cells and the letters only 4, yet the letters must cost more port reads.
  EXPECT_GT(text.pc.screen().status_port_reads(), plain.pc.screen().status_port_reads());
}

TEST(StdoutRender, WritesExpandedLinesWithCrLfUnlessStoredLengthIs80OrMore) {
  std::string long80(80, 'L');
  std::string tabs = std::string(10, 'x') + "\t\t\t\t\t\t\t\t\t";  // 19 stored, 82 wide
  ViewerRun run({"a\tb", "", MA + "m" + MA, long80, tabs});
  run.pc.set_command_tail(" /s");
  run.pc.set_stdout_is_console(false);
  run.run();
  // The stored length decides about CR LF, not the width: the 80-byte line gets none, so the next
  // line follows directly, while the 19-byte line that expands to 10 + 72 = 82 columns does.
  // Markers go out as plain bytes.
  std::string expected =
      "a        b\r\n"
      "\r\n" +
      MA + "m" + MA + "\r\n" + long80 + std::string(10, 'x') + std::string(72, ' ') + "\r\n";
  EXPECT_EQ(run.pc.stdout_bytes(), expected);
  // Redirected: the screen keeps the cleared page area and the status line.
  EXPECT_EQ(run.row(0), std::string(80, ' '));
  EXPECT_EQ(run.attr(0, 0), kText);
  EXPECT_EQ(run.row_text(24).substr(1, 8), "ESC:Exit");
  EXPECT_EQ(run.pc.screen().cursor().row, 0);
  EXPECT_EQ(run.pc.screen().cursor().column, 0);
}

TEST(StdoutRender, OnTheConsoleTheTextShowsInClearAttr) {
  // The mono adapter makes the two attributes differ: its cleared page is in 07h, while on the
  // default adapter it is in kText.
  ViewerRun run({"x" + MA + "y" + MA}, DocumentParams(), TextScreen::Adapter::mono);
  run.pc.set_command_tail(" /s");
  run.run();
  EXPECT_EQ(run.row(0).substr(0, 4), "x" + MA + "y" + MA);
  EXPECT_EQ(attrs(run, 0, 0, 4), std::string(4, 0x07));
}

TEST(StatusLine, NormalAndPauseTextsStandAtTheirColumns) {
  ViewerRun normal(numbered_lines(30));
  normal.run();
  std::string row = normal.row(24);
  EXPECT_EQ(
      row.substr(0, 79),
      " ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  \x18\x19  PgDn   ");
  EXPECT_EQ(normal.attr(24, 0), 0x4F);
  EXPECT_EQ(normal.attr(24, 78), 0x4F);
  EXPECT_EQ(normal.ch(24, 79), ' ');
  EXPECT_EQ(normal.attr(24, 79), kText);  // column 79 keeps what the clear left

  ViewerRun pause(numbered_lines(30));
  pause.pc.set_command_tail(" /p");
  pause.run();
  std::string p = pause.row(24);
  EXPECT_EQ(p.substr(0, 1), " ");
  EXPECT_EQ(p.substr(1, 25), "Press Any Key to Continue");
  // The pause line also fills 79 columns: 1 + 25 + 41 + 11 + 1.
  EXPECT_EQ(p.substr(26, 41), std::string(41, ' '));
  EXPECT_EQ(p.substr(67, 11), "ESC to Quit");
  EXPECT_EQ(p.substr(78, 1), " ");
}

}  // namespace
}  // namespace docwrap

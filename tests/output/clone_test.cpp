/*
 * Runs the viewer on a scripted PC and checks what the Clone command leaves behind: the question
 * on screen, the file after a yes, and the end of the run after a failure. A test queues its keys
 * on run.pc, calls run(), then reads the screen, the files, the exit code and the view state.
 * Faults, the command tail and names poked into the image have to be in place before run(), which
 * plays the whole script.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/viewer_run.h"
#include "output/question_screen.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

// The text is 68 characters long, so from column 5 it ends in column 72. The substr(5, 68) further
// down depends on that length.
const std::string kCloneQuestion =
    "This will \"Clone\" a Text Copy of the file.  Do you wish to continue?";

// No answer is queued, so the run stops with the question still showing. The second run, which
// never asks, supplies the status line to compare with.
TEST(CloneQuestion, StandsAloneOnRowTenFromColumnFive) {
  ViewerRun asked(numbered_lines(30)), unasked(numbered_lines(30));
  asked.pc.extended(scan::alt_f);
  asked.run();
  unasked.run();
  ASSERT_FALSE(asked.ended);
  testing::expect_question_alone(asked, unasked, 5, kCloneQuestion);
}

struct AnswerCase {
  // Becomes part of the gtest case name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::function<void(ScriptedPc&)> answer;
  bool clones;
  // When set, only the file and exit code 0 are checked; page_top and restore_page are then
  // ignored.
  bool ends_viewer;
  uint16_t page_top;  // from page_top 24 before the question
  uint8_t restore_page;
};

class CloneAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CloneAnswer, IsHandledAsTheNextKey) {
  const AnswerCase& c = GetParam();
  ViewerRun run(numbered_lines(100));
  run.pc.extended(scan::page_down).extended(scan::alt_f);
  c.answer(run.pc);
  run.run();
  EXPECT_EQ(run.pc.files().count("DOCWRAP.TXT"), c.clones ? 1u : 0u);
  EXPECT_EQ(run.ended, c.ends_viewer);
  if (c.ends_viewer) {
    EXPECT_EQ(run.exit_code, 0);
    return;
  }
  EXPECT_EQ(run.viewer->view.page_top, c.page_top);
  EXPECT_EQ(run.row_text(0), "Line " + std::to_string(c.page_top));
  EXPECT_EQ(run.viewer->view.restore_page, c.restore_page);
}

// 59h is the ASCII code of Y, and it counts as a yes even when it arrives as an extended scan
// code. Other answers act as keys of their own: PgDn moves the top from 24 to 48 and leaves
// restore_page at 1. The digit after it in the last case finds that 1, so the top stays at 48 and
// the value drops to 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloneAnswer,
    ::testing::Values(
        AnswerCase{"y", [](ScriptedPc& pc) { pc.key('y'); }, true, false, 24, 0},
        AnswerCase{"Y", [](ScriptedPc& pc) { pc.key('Y'); }, true, false, 24, 0},
        AnswerCase{"extended_scan_59h", [](ScriptedPc& pc) { pc.extended(0x59); }, true, false, 24,
                   0},
        AnswerCase{"n", [](ScriptedPc& pc) { pc.key('n'); }, false, false, 24, 0},
        AnswerCase{"esc_ends", [](ScriptedPc& pc) { pc.key(0x1B); }, false, true, 0, 0},
        AnswerCase{"right_button_ends", [](ScriptedPc& pc) { pc.mouse_click(1); }, false, true, 0,
                   0},
        AnswerCase{"pgdn_moves_and_keeps_restore",
                   [](ScriptedPc& pc) { pc.extended(scan::page_down); }, false, false, 48, 1},
        AnswerCase{"f1_redraws_without_help", [](ScriptedPc& pc) { pc.extended(scan::f1); }, false,
                   false, 24, 0},
        AnswerCase{"pgdn_then_digit_only_redraws",
                   [](ScriptedPc& pc) { pc.extended(scan::page_down).key('5'); }, false, false, 48,
                   0}),
    [](const ::testing::TestParamInfo<AnswerCase>& p) { return p.param.name; });

// One copy of the line after two clones shows that the second starts the file afresh and does not
// append.
TEST(Clone, ReplacesWhatAnEarlierCloneWrote) {
  ViewerRun run({"only line"});
  run.pc.extended(scan::alt_f).key('y').extended(scan::alt_f).key('y');
  run.run();
  EXPECT_EQ(run.pc.files().at("DOCWRAP.TXT"), "only line\r\n");
}

TEST(Clone, UsesTheNameTheDocumentCarries) {
  DocumentParams params;
  params.clone_name = "MANUAL.DOC";
  ViewerRun run({"text"}, params);
  run.pc.extended(scan::alt_f).key('y');
  run.run();
  // A size of 1 also rules out a second file under the default name.
  EXPECT_EQ(run.pc.files().size(), 1u);
  EXPECT_EQ(run.pc.files().count("MANUAL.DOC"), 1u);
}

// A refused name and a failed create end the run like a failed write, the
// question and the message left on screen.
void expect_write_error_without_file(const ViewerRun& run) {
  // ASSERT_TRUE returns from this helper only, not from the calling test, so callers use it as
  // their last step.
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.pc.files().empty());
  EXPECT_EQ(run.pc.stdout_bytes(), kCloneQuestion + "DOS Write Error.\r\n");
  EXPECT_EQ(run.row(10).substr(5, 68), kCloneQuestion);
  EXPECT_EQ(run.row(0), std::string(80, '\0'));
}

class RefusedCloneName : public ::testing::TestWithParam<std::string> {};

// Stored straight into the image: a file from elsewhere may hold any name.
TEST_P(RefusedCloneName, CreatesNothing) {
  ViewerRun run(numbered_lines(30));
  const std::string& name = GetParam();
  for (uint16_t i = 0; i < kCloneNameSize; ++i) {
    // Zeros fill the rest, so the 13-character name still has its terminator in the 14-byte field
    // and is refused for its length. write_image would throw on that name before any run.
    run.image[kCloneNameAt + i] = i < name.size() ? uint8_t(name[i]) : 0;
  }
  run.pc.extended(scan::alt_f).key('y');
  run.run();
  expect_write_error_without_file(run);
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedCloneName,
                         ::testing::Values("../UP.TXT", "/tmp/ABS.TXT", "C:X.TXT", "SUB\\X.TXT",
                                           "..", ".HIDDEN", "", "ABCDEFGHI.TXT"));

TEST(Clone, FailedCreateIsAWriteError) {
  ViewerRun run(numbered_lines(30));
  run.pc.fail_creates();
  run.pc.extended(scan::alt_f).key('y');
  run.run();
  expect_write_error_without_file(run);
}

// The create succeeds here, so unlike the failed create this test expects nothing about files().
TEST(Clone, FailedCloseIsAWriteError) {
  ViewerRun run(numbered_lines(30));
  run.pc.fail_closes();
  run.pc.extended(scan::alt_f).key('y');
  run.run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.pc.stdout_bytes(), kCloneQuestion + "DOS Write Error.\r\n");
}

// In pause mode no key is a command: both dialog keys only page on.
TEST(OutputCommands, InPauseModeOnlyPageOn) {
  for (uint8_t command : {scan::alt_f, scan::alt_h}) {
    ViewerRun run(numbered_lines(60));
    run.pc.set_command_tail(" /p");
    run.pc.extended(command).key('y');
    run.run();
    // Two keys give two pages, 0 to 24 to 48, so the y is spent on paging too.
    EXPECT_EQ(run.viewer->view.page_top, 48) << int(command);
    EXPECT_TRUE(run.pc.files().empty());
    EXPECT_EQ(run.pc.printer_bytes(), "");
  }
}

}  // namespace
}  // namespace docwrap

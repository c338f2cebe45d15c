/*
 * Checks the Print command on a scripted PC: the question, the bytes that reach the printer, and
 * the page drawn afterwards. Keys are queued first, run() plays them, and the results are read
 * from run.pc and the viewer's view. Unlike Clone, Print does not pass a refusing answer on as a
 * command.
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

const std::string kPrinterReady = "Printer ready? <y/n>: ";

TEST(PrintQuestion, StandsAloneOnRowTenFromColumn29) {
  ViewerRun asked(numbered_lines(30)), unasked(numbered_lines(30));
  asked.pc.extended(scan::alt_h);
  asked.run();
  unasked.run();
  ASSERT_FALSE(asked.ended);
  testing::expect_question_alone(asked, unasked, 29, kPrinterReady);
}

// Clone's tests have a different struct of this name; the unnamed namespace keeps the two apart
// when both are linked into one program.
struct AnswerCase {
  const char* name;
  std::function<void(ScriptedPc&)> answer;
  bool prints;
};

class PrintAnswer : public ::testing::TestWithParam<AnswerCase> {};

// The folded answer is never ESC nor a movement key: the page comes back as it was.
TEST_P(PrintAnswer, AlwaysDrawsThePageAgainAtTheSameTop) {
  ViewerRun run(numbered_lines(100));
  run.pc.extended(scan::page_down).extended(scan::alt_h);
  GetParam().answer(run.pc);
  run.run();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.pc.printer_bytes().empty(), !GetParam().prints);
  EXPECT_EQ(run.viewer->view.page_top, 24);
  EXPECT_EQ(run.viewer->view.next_line, 48);
  EXPECT_EQ(run.row_text(0), "Line 24");
  EXPECT_EQ(run.viewer->view.restore_page, 0);
}

// ESC, the right button, PgDn and Home would end the viewer or move the page elsewhere; here each
// is simply a no.
INSTANTIATE_TEST_SUITE_P(
    Answers, PrintAnswer,
    ::testing::Values(
        AnswerCase{"y", [](ScriptedPc& pc) { pc.key('y'); }, true},
        AnswerCase{"Y", [](ScriptedPc& pc) { pc.key('Y'); }, true},
        AnswerCase{"extended_scan_59h", [](ScriptedPc& pc) { pc.extended(0x59); }, true},
        AnswerCase{"n", [](ScriptedPc& pc) { pc.key('n'); }, false},
        AnswerCase{"esc", [](ScriptedPc& pc) { pc.key(0x1B); }, false},
        AnswerCase{"right_button", [](ScriptedPc& pc) { pc.mouse_click(1); }, false},
        AnswerCase{"pgdn", [](ScriptedPc& pc) { pc.extended(scan::page_down); }, false},
        AnswerCase{"home", [](ScriptedPc& pc) { pc.extended(scan::home); }, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& p) { return p.param.name; });

TEST(Print, SendsNoFormFeedAndPrintsAgainOnEachYes) {
  ViewerRun run({"one"});
  run.pc.extended(scan::alt_h).key('y').extended(scan::alt_h).key('Y');
  run.run();
  // The comparison is exact, so a form feed after either copy would fail it.
  EXPECT_EQ(run.pc.printer_bytes(), "one\r\none\r\n");
}

TEST(Print, PrinterFaultLeavesTheQuestionAndTheMessageOnScreen) {
  ViewerRun run(numbered_lines(30));
  run.pc.fail_writes_to(kPrinterHandle);
  run.pc.extended(scan::alt_h).key('y');
  run.run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 1);
  // 22 characters of question and 16 of message make the 38 compared here.
  EXPECT_EQ(run.row(10).substr(29, 38), kPrinterReady + "DOS Write Error.");
  EXPECT_EQ(run.row(0), std::string(80, '\0'));
  EXPECT_EQ(run.pc.screen().cursor().row, 11);  // behind the CR LF
  EXPECT_EQ(run.pc.screen().cursor().column, 0);
}

}  // namespace
}  // namespace docwrap

/*
 * Checks the viewer's screen set-up, its ways of ending and the pause mode that /p selects. The
 * tests adjust the simulated machine after ViewerRun is built but before run.run(), so that the
 * viewer starts with that cursor shape and command tail. Afterwards they read the screen, the
 * output bytes and run.ended, which stays false if the script runs out first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

// Reads memory as byte pairs, the character at the even offset and its attribute at the odd one,
// and stops at the first mismatch.
bool all_cells_are(const ViewerRun& run, uint8_t ch, uint8_t attr) {
  const uint8_t* memory = run.pc.screen().memory();
  for (int cell = 0; cell < kTextCells; ++cell) {
    if (memory[cell * 2] != ch || memory[cell * 2 + 1] != attr) return false;
  }
  return true;
}

TEST(StartUp, ColourAdapterClearsAllTextMemoryInTextAttrAndSetsTheBorder) {
  ViewerRun run(numbered_lines(30));
  run.pc.set_cursor_shape_at_start(0x06, 0x07);
  run.run();
  EXPECT_EQ(run.viewer->settings.video_segment, kColourSegment);
  EXPECT_EQ(run.viewer->settings.clear_attr, 0x1F);
  EXPECT_EQ(run.pc.screen().char_at(30, 0), ' ');  // a cell that is never shown
  EXPECT_EQ(run.pc.screen().attr_at(30, 0), 0x1F);
  EXPECT_EQ(run.pc.screen().border_colour(), 1);
  EXPECT_EQ(run.pc.screen().mode_control(), 0x09);
  EXPECT_TRUE(run.pc.screen().cursor_hidden());
  EXPECT_EQ(run.viewer->settings.saved_cursor_start, 0x06);
  EXPECT_EQ(run.viewer->settings.saved_cursor_end, 0x07);
}

TEST(StartUp, MonochromeAdapterClearsTheScreenIn07hAndLeavesThePortsAlone) {
  ViewerRun run(numbered_lines(30), DocumentParams(), TextScreen::Adapter::mono);
  run.run();
  EXPECT_EQ(run.viewer->settings.clear_attr, 0x07);
  EXPECT_EQ(run.pc.port_3d8_writes(), 0);
  EXPECT_EQ(run.pc.screen().attr_at(24, 79), 0x07);
}

struct EndCase {
  const char* name;
  const char* tail;
  std::function<void(ScriptedPc&)> keys;
  uint8_t cursor_row, cursor_column;
};

class Ending : public ::testing::TestWithParam<EndCase> {};

TEST_P(Ending, ResetsTheScreenRestoresTheCursorAndExitsWithZero) {
  const EndCase& c = GetParam();
  ViewerRun run(numbered_lines(30));
  run.pc.set_cursor_shape_at_start(0x06, 0x07);
  run.pc.set_command_tail(c.tail);
  c.keys(run.pc);
  run.run();
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 0);
  // A colour screen starts out cleared in 1Fh with border 1, so 07h here shows a second clear on
  // the way out.
  EXPECT_TRUE(all_cells_are(run, ' ', 0x07));
  EXPECT_EQ(run.pc.screen().border_colour(), 0);
  EXPECT_EQ(run.pc.screen().mode_control(), 0x09);
  CursorInfo cursor = run.pc.screen().cursor();
  EXPECT_EQ(cursor.start_line, 0x06);
  EXPECT_EQ(cursor.end_line, 0x07);
  EXPECT_EQ(cursor.row, c.cursor_row);
  EXPECT_EQ(cursor.column, c.cursor_column);
}

// The low byte alone decides: extended code 1Bh ends the viewer just as the character 1Bh does.
// The cursor's final place depends on the way out.
INSTANTIATE_TEST_SUITE_P(
    Ways, Ending,
    ::testing::Values(
        EndCase{"esc", "", [](ScriptedPc& pc) { pc.key(0x1B); }, 24, 34},
        EndCase{"any_low_byte_1bh", "", [](ScriptedPc& pc) { pc.extended(0x1B); }, 24, 34},
        EndCase{"esc_in_pause_mode", " /p", [](ScriptedPc& pc) { pc.key(0x1B); }, 24, 34},
        // 30 lines: the first key shows 24..29, the second ends at the render's cursor.
        EndCase{"end_of_document_in_pause_mode", " /p",
                [](ScriptedPc& pc) { pc.key('a').extended(scan::f1); }, 0, 0}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return p.param.name; });

TEST(PauseMode, EveryKeyButEscShowsTheNextPageThroughStandardOutput) {
  ViewerRun run(numbered_lines(60));
  run.pc.set_command_tail(" /p");
  run.pc.set_stdout_is_console(false);
  run.pc.extended(scan::f1).mouse_move(0, 30);
  run.run();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.viewer->view.page_top, 48);
  EXPECT_EQ(run.viewer->view.restore_page, 0);
  const std::string& out = run.pc.stdout_bytes();
  EXPECT_EQ(out.substr(0, 8), "Line 0\r\n");
  EXPECT_NE(out.find("Line 47\r\nLine 48\r\n"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 9), "Line 59\r\n");
}

// 24 lines fill the first page exactly, so the first key finds nothing left to show. With a 25th
// line it would show another page instead.
TEST(PauseMode, ShortDocumentEndsAtTheFirstKey) {
  ViewerRun run(numbered_lines(24));
  run.pc.set_command_tail(" /p");
  run.pc.key(' ');
  run.run();
  EXPECT_TRUE(run.ended);
}

}  // namespace
}  // namespace docwrap

// Whole viewer runs over documents at the limits of the format: one line,
// 7FFFh lines, and records of 255 bytes (255 TABs expand to 2040 blanks, the
// whole scratch buffer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

constexpr uint8_t kText = 0x1F;

struct LimitCase {
  const char* what;
  int line_count;
  std::vector<uint8_t> scan_codes;  // extended keys, pressed in order
  uint16_t page_top;
  std::string last_row;  // row 23 as drawn
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, MovementStaysInsideTheDocument) {
  const LimitCase& c = GetParam();
  ViewerRun run(numbered_lines(c.line_count));
  for (uint8_t scan_code : c.scan_codes) run.pc.extended(scan_code);
  run.run();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.viewer->view.page_top, c.page_top);
  EXPECT_EQ(run.row_text(0), "Line " + std::to_string(c.page_top));
  EXPECT_EQ(run.row_text(23), c.last_row);
}

const std::vector<uint8_t> kEveryMovement = {scan::page_down, scan::down,     scan::end,
                                             scan::page_up,   scan::up,       scan::home,
                                             scan::end,       scan::page_down};

INSTANTIATE_TEST_SUITE_P(
    Documents, Limits,
    ::testing::Values(
        LimitCase{"one line, every movement key: still line 0 alone", 1, kEveryMovement, 0, ""},
        LimitCase{"7FFFh lines, End: the last 24 lines", 0x7FFF, {scan::end}, 0x7FE7, "Line 32766"},
        LimitCase{"7FFFh lines, End then PgDn: no further",
                  0x7FFF,
                  {scan::end, scan::page_down},
                  0x7FE7,
                  "Line 32766"},
        LimitCase{"7FFFh lines, End then Down twice: one line up, no further",
                  0x7FFF,
                  {scan::end, scan::down, scan::down},
                  0x7FE8,
                  ""},
        LimitCase{"7FFFh lines, End then Home: the first page",
                  0x7FFF,
                  {scan::end, scan::home},
                  0,
                  "Line 23"},
        LimitCase{"7FFFh lines, Up and PgUp at the top: stays",
                  0x7FFF,
                  {scan::up, scan::page_up},
                  0,
                  "Line 23"}),
    CaseName());

// A marker jump walks all 7FFFh lines, wrapping around, and comes back.
TEST(LongestDocument, MarkerJumpWithNoMarkRingsOnceAndStays) {
  ViewerRun run(numbered_lines(0x7FFF));
  run.pc.extended(scan::page_down).extended(scan::f2);
  run.run();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.pc.bells(), 1);
  EXPECT_EQ(run.viewer->view.page_top, 24);
}

TEST(LongestDocument, MarkerJumpFindsAMarkOnTheLastLine) {
  std::vector<std::string> lines = numbered_lines(0x7FFF);
  lines.back() += '\xFF';
  ViewerRun run(lines);
  run.pc.extended(scan::f3);
  run.run();
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.pc.bells(), 0);
  EXPECT_EQ(run.viewer->view.page_top, 32760);  // the match's own 24-line page
  EXPECT_EQ(run.viewer->search.match_row, 6);
  EXPECT_EQ(run.row_text(6).substr(0, 10), "Line 32766");
}

const std::string kTabs(255, '\t');
const std::string kWide(255, 'x');

// Begun on row 23, a marker and 254 TABs run 2032 cells into text memory that
// is never shown, and stop there.
TEST(WidestRecords, SpillFromTheLastRowStaysInsideTextMemory) {
  std::vector<std::string> lines = numbered_lines(23);
  lines.push_back("\xE0" + std::string(254, '\t'));
  ViewerRun run(lines);
  run.run();
  const uint8_t* memory = run.pc.screen().memory();
  const int first = 23 * 80, last = first + 254 * 8 - 1;
  for (int cell = first; cell <= last; ++cell) {
    ASSERT_EQ(memory[cell * 2], ' ') << "cell " << cell;
    ASSERT_EQ(memory[cell * 2 + 1], 0x1E) << "cell " << cell;
  }
  EXPECT_EQ(memory[(last + 1) * 2 + 1], kText);
  EXPECT_EQ(run.row_text(22), "Line 22");
}

// Records of 80 bytes or more get no CR LF of their own in this mode.
TEST(WidestRecords, GoThroughStandardOutputWhole) {
  ViewerRun run({kTabs, kWide, "after"});
  run.pc.set_command_tail(" /s");
  run.run();
  EXPECT_EQ(run.pc.stdout_bytes(), std::string(2040, ' ') + kWide + "after\r\n");
}

TEST(WidestRecords, CloneWhole) {
  ViewerRun run({kTabs, kWide, "after"});
  run.pc.extended(scan::alt_f).key('y');
  run.run();
  ASSERT_EQ(run.pc.files().count("DOCWRAP.TXT"), 1u);
  EXPECT_EQ(run.pc.files().at("DOCWRAP.TXT"),
            std::string(2040, ' ') + "\r\n" + kWide + "\r\nafter\r\n");
}

}  // namespace
}  // namespace docwrap

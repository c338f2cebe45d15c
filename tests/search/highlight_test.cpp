#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/search_state.h"
#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::set_pattern;
using testing::start_from;
using testing::ViewerRun;

constexpr uint8_t kText = 0x1F, kHighlight = 0x4F;  // text_attr; status_attr 47h OR 08h
const std::string MA = "\xE0", MB = "\xE1", MC = "\xE2";
const std::string kTabs11 = std::string(11, '\t');

// The attributes of count cells from (row, column), running on past column 79.
std::string attrs(const ViewerRun& run, int row, int column, int count) {
  std::string s;
  for (int cell = row * 80 + column; cell < row * 80 + column + count; ++cell) {
    s += static_cast<char>(run.attr(cell / 80, cell % 80));
  }
  return s;
}
std::string repeated(uint8_t attr, int count) {
  return std::string(count, static_cast<char>(attr));
}

// status_attr 47h, so that the highlight differs from the status row it may run onto.
DocumentParams params_47h() {
  DocumentParams params;
  params.status_attr = 0x47;
  return params;
}

// "Line 0", "Line 1", ... with the given line replaced.
std::vector<std::string> thirty_lines_with(int line, const std::string& text) {
  std::vector<std::string> lines = numbered_lines(30);
  lines[line] = text;
  return lines;
}

// The state a find from the top for text leaves, so that R searches the whole document.
void prime_search(ViewerRun& run, const std::string& text) {
  set_pattern(*run.viewer, text);
  start_from(*run.viewer, {0, run.viewer->doc.line_count(), 0, 0});
}

ViewerRun& search_with_r(ViewerRun& run, const std::string& text) {
  prime_search(run, text);
  run.pc.key('R');
  return run.run();
}

struct PaintCase {
  const char* name;
  int line;
  std::string text;  // the line that holds "target"
  int row, column;   // where the highlight starts
  int text_column;   // where the page shows "target" on that row
  const char* tail;  // command tail: " /s" draws the page through standard output
};

class PaintedMatch : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintedMatch, RecoloursPatternCountCellsFromTheMatchColumn) {
  const PaintCase& c = GetParam();
  ViewerRun run(thirty_lines_with(c.line, c.text), params_47h());
  run.pc.set_command_tail(c.tail);
  search_with_r(run, "target");
  EXPECT_EQ(run.row(c.row).substr(c.text_column, 6), "target");
  EXPECT_EQ(attrs(run, c.row, c.column, 6), repeated(kHighlight, 6));
  EXPECT_NE(run.attr(c.row, c.column + 6), kHighlight);
  if (c.column > 0) {
    EXPECT_NE(run.attr(c.row, c.column - 1), kHighlight);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PaintedMatch,
    ::testing::Values(
        PaintCase{"index_0", 2, "target practice", 2, 0, 0, ""},
        // 7 for the index, 7 more for the TAB, 2 less for the markers.
        PaintCase{"tab_and_markers", 1, "\tx" + MA + "ab" + MA + " target", 1, 12, 12, ""},
        // The markers take a cell each on the console: the text stands 2 further right.
        PaintCase{"standard_output", 1, "\tx" + MA + "ab" + MA + " target", 1, 12, 14, " /s"},
        // Column 92 on row 23: on row 24, where the line's continuation is drawn.
        PaintCase{"past_column_79", 23, kTabs11 + "abcd" + "target", 24, 12, 12, ""}),
    [](const ::testing::TestParamInfo<PaintCase>& p) { return p.param.name; });

TEST(PaintedMatch, AMarkerJumpHighlightsTheOneCellOfItsByte) {
  ViewerRun run(thirty_lines_with(3, std::string("abcdefg\0hij", 11)), params_47h());
  run.pc.extended(scan::f2);
  run.run();
  const std::string expected = {char(kText), char(kHighlight), char(kText)};
  EXPECT_EQ(attrs(run, 3, 6, 3), expected);
}

// Past line 6144 a one-byte page index would wrap; the match still gets its own page.
TEST(PaintedMatch, AMatchPastLine6144IsHighlightedOnItsRow) {
  std::vector<std::string> lines = numbered_lines(6200);
  lines[6150] = std::string("abc\0", 4);
  ViewerRun run(lines, params_47h());
  run.pc.extended(scan::f2);
  run.run();
  EXPECT_EQ(run.viewer->view.page_top, 6144);
  EXPECT_EQ(run.row_text(0), "Line 6144");
  EXPECT_EQ(run.attr(6, 3), kHighlight);
  EXPECT_EQ(attrs(run, 6, 0, 3), repeated(kText, 3));
}

struct AttrCase {
  const char* name;
  TextScreen::Adapter adapter;
  uint8_t status_attr;
  uint8_t highlight;
};

class HighlightAttribute : public ::testing::TestWithParam<AttrCase> {};

TEST_P(HighlightAttribute, IsBrightStatusColourOnColourAndInverseOnMono) {
  const AttrCase& c = GetParam();
  DocumentParams params;
  params.status_attr = c.status_attr;
  ViewerRun run(thirty_lines_with(1, "target"), params, c.adapter);
  search_with_r(run, "target");
  EXPECT_EQ(attrs(run, 1, 0, 6), repeated(c.highlight, 6));
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, HighlightAttribute,
    ::testing::Values(AttrCase{"colour_47h", TextScreen::Adapter::colour, 0x47, 0x4F},
                      AttrCase{"colour_4Fh", TextScreen::Adapter::colour, 0x4F, 0x4F},
                      AttrCase{"mono_47h", TextScreen::Adapter::mono, 0x47, 0xF0},
                      AttrCase{"mono_4Fh", TextScreen::Adapter::mono, 0x4F, 0xF0}),
    [](const ::testing::TestParamInfo<AttrCase>& p) { return p.param.name; });

TEST(PaintedMatch, StaysOnScreenAfterAKeyThatDrawsNothing) {
  ViewerRun run(thirty_lines_with(1, "target"), params_47h());
  prime_search(run, "target");
  run.pc.key('R').extended(0x3F);  // F5
  run.run();
  EXPECT_EQ(run.viewer->search.highlight_on, 0);
  EXPECT_EQ(attrs(run, 1, 0, 6), repeated(kHighlight, 6));
}

TEST(PaintedMatch, IsGoneFromTheNextPage) {
  ViewerRun run(thirty_lines_with(1, "target"), params_47h());
  prime_search(run, "target");
  run.pc.key('R').extended(scan::page_down).extended(scan::page_up);
  run.run();
  EXPECT_EQ(run.viewer->view.page_top, 0);
  EXPECT_EQ(attrs(run, 1, 0, 6), repeated(kText, 6));
}

struct ColumnCase {
  const char* name;
  std::string line;
  uint8_t match_col;
  uint8_t column;
};

class HighlightColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(HighlightColumn, CountsEightCellsForATabAndNoneForAMarker) {
  const ColumnCase& c = GetParam();
  ViewerRun run(thirty_lines_with(4, c.line));
  run.viewer->search.search_pos = 4;
  run.viewer->search.match_col = c.match_col;
  EXPECT_EQ(run.viewer->highlight_column(), c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HighlightColumn,
    ::testing::Values(ColumnCase{"plain", "abcdef", 4, 4},
                      ColumnCase{"three_markers", MA + MB + MC + "x", 3, 0},
                      ColumnCase{"bytes_after_the_match_do_not_count", "ab\t" + MA, 2, 2},
                      // 37 + 37 x 7 = 296, which wraps to 40.
                      ColumnCase{"wraps_at_256", std::string(37, '\t') + "x", 37, 40}),
    [](const ::testing::TestParamInfo<ColumnCase>& p) { return p.param.name; });

}  // namespace
}  // namespace docwrap

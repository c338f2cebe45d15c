#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/examined_lines.h"
#include "fixtures/search_state.h"
#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::ExaminedLines;
using testing::line_range;
using testing::operator+;
using testing::numbered_lines;
using testing::SearchStart;
using testing::set_pattern;
using testing::start_from;
using testing::ViewerRun;

// "Line 0" .. "Line 29", with the text "zz" added to the lines given.
std::vector<std::string> thirty_lines_with_zz_on(const std::vector<int>& holders) {
  std::vector<std::string> lines = numbered_lines(30);
  for (int line : holders) lines[line] += " zz";
  return lines;
}

// The start state holds, in order, the line before the first one examined, the bound the pass
// stops short of, whether a second pass may follow, and the bound of that pass.
struct PassCase {
  const char* name;
  SearchStart start;
  std::vector<int> examined;  // in order, when no line holds the pattern
};

class SearchPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(SearchPasses, ExamineTheLinesOfBothPassesInOrder) {
  const PassCase& c = GetParam();
  ViewerRun run(thirty_lines_with_zz_on({}));
  ExaminedLines examined(run.viewer->doc);
  set_pattern(*run.viewer, "zz");
  start_from(*run.viewer, c.start);
  // The watch is attached last, so the list holds just the lines that run_search reads.
  run.viewer->doc.set_watch(&examined);
  run.viewer->run_search();
  EXPECT_EQ(examined.lines(), c.examined);
  // The bell rings even when the start leaves no line to examine.
  EXPECT_EQ(run.pc.bells(), 1);
}

// The pattern on the line half way through the order: the search ends there.
// Where no line is examined, every line holds it and still none is found.
TEST_P(SearchPasses, StopAtTheFirstLineThatHoldsThePattern) {
  const PassCase& c = GetParam();
  const bool none = c.examined.empty();
  const int holder = none ? -1 : c.examined[c.examined.size() / 2];
  ViewerRun run(thirty_lines_with_zz_on(none ? line_range(0, 29) : std::vector<int>{holder}));
  ExaminedLines examined(run.viewer->doc);
  set_pattern(*run.viewer, "zz");
  start_from(*run.viewer, c.start);
  run.viewer->doc.set_watch(&examined);
  run.viewer->run_search();
  auto first = std::find(c.examined.begin(), c.examined.end(), holder);
  // The matching line was itself examined, hence first + 1. With nothing to examine, both
  // iterators are equal and the expected list is empty.
  EXPECT_EQ(examined.lines(), std::vector<int>(c.examined.begin(), none ? first : first + 1));
  EXPECT_EQ(run.viewer->search.highlight_on, none ? 0 : 1);
  EXPECT_EQ(run.pc.bells(), none ? 1 : 0);
  if (!none) {
    EXPECT_EQ(run.viewer->search.search_pos, holder);
  }
}

constexpr uint16_t kAny = 17;  // a wrap_end that no pass of the case may use

INSTANTIATE_TEST_SUITE_P(
    ThirtyLines, SearchPasses,
    ::testing::Values(
        PassCase{"from_0_no_wrap", {0, 30, 0, kAny}, line_range(1, 29)},
        PassCase{"from_0_wrap_to_0", {0, 30, 1, 0}, line_range(1, 29) + line_range(1, 1)},
        PassCase{"from_24_wrap_to_24", {24, 30, 1, 24}, line_range(25, 29) + line_range(1, 23)},
        PassCase{"from_26_wrap_to_24", {26, 30, 1, 24}, line_range(27, 29) + line_range(1, 23)},
        PassCase{"from_26_wrap_to_0", {26, 30, 1, 0}, line_range(27, 29) + line_range(1, 1)},
        PassCase{"from_26_no_wrap", {26, 30, 0, kAny}, line_range(27, 29)},
        PassCase{"from_2_to_24", {2, 24, 0, kAny}, line_range(3, 23)},
        PassCase{"first_line_at_the_bound", {2, 3, 0, kAny}, line_range(3, 3)},
        PassCase{"from_the_last_line", {29, 30, 0, kAny}, {}},
        PassCase{"from_the_last_line_wrap", {29, 30, 1, 24}, line_range(1, 23)},
        PassCase{"bound_0_still_examines_line_1", {0, 0, 0, kAny}, line_range(1, 1)}),
    [](const ::testing::TestParamInfo<PassCase>& p) { return p.param.name; });

TEST(SearchFailure, LeavesWhatTheLastPassLeftAndForgetsTheMatch) {
  ViewerRun run(thirty_lines_with_zz_on({}));
  Viewer& v = *run.viewer;
  set_pattern(v, "zz");
  // Leftovers of an earlier match, set to nonzero values so that the clearing shows.
  v.search.match_row = 5;
  v.search.match_col = 3;
  v.search.highlight_on = 1;
  start_from(v, {24, 30, 1, 24});
  v.view.page_top = 24;
  EXPECT_EQ(v.run_search(), 24);
  EXPECT_EQ(run.pc.bells(), 1);  // once, though both passes ran
  // The second pass took over these fields: the start went to 0, the old wrap end of 24 became the
  // bound, and the wrap fields were cleared so that no third pass follows.
  EXPECT_EQ(v.search.search_pos, 0);
  EXPECT_EQ(v.search.search_end, 24);
  EXPECT_EQ(v.search.wrap_pending, 0);
  EXPECT_EQ(v.search.wrap_end, 0);
  EXPECT_EQ(v.search.match_row, 0);
  EXPECT_EQ(v.search.match_col, 0);
  EXPECT_EQ(v.search.highlight_on, 0);
}

TEST(SearchFailure, AMatchInTheWrapAroundPassRingsNoBell) {
  ViewerRun run(thirty_lines_with_zz_on({3}));
  set_pattern(*run.viewer, "zz");
  start_from(*run.viewer, {24, 30, 1, 24});
  run.viewer->run_search();
  EXPECT_EQ(run.pc.bells(), 0);
  EXPECT_EQ(run.viewer->search.search_pos, 3);
  // The bound is 24 and no longer 30, which shows that the match came from the second pass.
  EXPECT_EQ(run.viewer->search.search_end, 24);
}

TEST(SearchFailure, ATextOnLineZeroOnlyIsNeverFound) {
  ViewerRun run(thirty_lines_with_zz_on({0}));
  set_pattern(*run.viewer, "zz");
  start_from(*run.viewer, {0, 30, 1, 0});
  run.viewer->run_search();
  EXPECT_EQ(run.pc.bells(), 1);
  EXPECT_EQ(run.viewer->search.highlight_on, 0);
}

TEST(SearchFailure, AnEmptyPatternMatchesNothing) {
  ViewerRun run(numbered_lines(30));
  // No pattern is set, so the new viewer's empty one is used. It must fail on each line and not
  // match at index 0.
  start_from(*run.viewer, {0, 30, 0, 0});
  run.viewer->run_search();
  EXPECT_EQ(run.pc.bells(), 1);
}

struct FailureTopCase {
  const char* name;
  uint8_t marker_search;
  uint16_t page_top;
  uint16_t proposed;  // what run_search gives
  uint16_t stored;    // next_line after store_top
};

class FailedSearchTop : public ::testing::TestWithParam<FailureTopCase> {};

// A failed find proposes the current page top. A failed marker jump proposes one line less: 25
// gives 24, and 0 wraps to FFFFh in 16 bits, which store_top turns into 0. The marker flag must be
// off afterwards, or it would affect the next search.
TEST_P(FailedSearchTop, IsThePageTopOrTheLineBeforeAfterAMarkerJump) {
  const FailureTopCase& c = GetParam();
  ViewerRun run(thirty_lines_with_zz_on({}));
  set_pattern(*run.viewer, "zz");
  start_from(*run.viewer, {c.page_top, 30, 0, 0});
  run.viewer->view.page_top = c.page_top;
  run.viewer->search.marker_search = c.marker_search;
  uint16_t proposed = run.viewer->run_search();
  EXPECT_EQ(proposed, c.proposed);
  run.viewer->store_top(proposed);
  EXPECT_EQ(run.viewer->view.next_line, c.stored);
  EXPECT_EQ(run.viewer->search.marker_search, 0);
}

INSTANTIATE_TEST_SUITE_P(ThirtyLines, FailedSearchTop,
                         ::testing::Values(FailureTopCase{"marker_from_top_0", 1, 0, 0xFFFF, 0},
                                           FailureTopCase{"marker_from_top_25", 1, 25, 24, 24},
                                           FailureTopCase{"find_from_top_25", 0, 25, 25, 25},
                                           FailureTopCase{"find_from_top_0", 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<FailureTopCase>& p) {
                           return p.param.name;
                         });

struct PlacementCase {
  const char* name;
  uint16_t line_count;
  uint16_t match_line;
  uint16_t top;
  uint8_t match_row;
};

class MatchPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(MatchPlacement, ProposesTheFirstLineOfTheMatchsPage) {
  const PlacementCase& c = GetParam();
  std::vector<std::string> lines = numbered_lines(c.line_count);
  lines[c.match_line] = "xy zz";
  ViewerRun run(lines);
  set_pattern(*run.viewer, "ZZ");  // folded on both sides
  start_from(*run.viewer, {0, c.line_count, 0, 0});
  EXPECT_EQ(run.viewer->run_search(), c.top);
  EXPECT_EQ(run.viewer->search.match_row, c.match_row);
  EXPECT_EQ(run.viewer->search.match_col, 3);
  EXPECT_EQ(run.viewer->search.search_pos, c.match_line);
  EXPECT_EQ(run.viewer->search.highlight_on, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MatchPlacement,
    ::testing::Values(PlacementCase{"line_5", 30, 5, 0, 5}, PlacementCase{"line_23", 30, 23, 0, 23},
                      PlacementCase{"line_24", 30, 24, 24, 0},
                      PlacementCase{"line_26", 30, 26, 24, 2},
                      // A one-byte page index would wrap to page 1 here.
                      PlacementCase{"line_6150_of_6200", 6200, 6150, 6144, 6},
                      PlacementCase{"line_6143_of_6200", 6200, 6143, 6120, 23}),
    [](const ::testing::TestParamInfo<PlacementCase>& p) { return p.param.name; });

struct LineMatchCase {
  const char* name;
  std::string line;
  std::string pattern;
  bool found;
  // Compared only when a match is expected; the failing cases carry 0 as a filler.
  uint8_t index;
};

class MatchInLine : public ::testing::TestWithParam<LineMatchCase> {};

// The next record's length byte (61h, "a") and first byte ("r") would complete
// "xxpe" to "pear" if a match could run past the end of its line.
const std::string kNextRecord = "r" + std::string(0x60, 'x');

TEST_P(MatchInLine, FindsTheFirstOccurrenceWhollyInsideTheLine) {
  const LineMatchCase& c = GetParam();
  // The line under test is stored first with the prepared record right behind it, so a comparison
  // that ran on would find the bytes it needs.
  ViewerRun run({c.line, kNextRecord});
  set_pattern(*run.viewer, c.pattern);
  const DocImage& doc = run.viewer->doc;
  // Calls the comparison directly on one record, so neither the passes nor the start state play a
  // part.
  LineMatch match = run.viewer->match_in_line(doc.read_record(doc.seek_line(0)));
  EXPECT_EQ(match.found, c.found);
  if (c.found) {
    EXPECT_EQ(match.index, c.index);
  }
}

// In "aaab" the try at index 0 fails on its third byte, and the next try must begin at index 1,
// not after the bytes already compared, or "aab" would be missed. The line with a 00h byte is
// built with its length, since the zero would otherwise cut it short.
INSTANTIATE_TEST_SUITE_P(
    Lines, MatchInLine,
    ::testing::Values(
        LineMatchCase{"In_in_INDEX", "INDEX", "In", true, 0},
        LineMatchCase{"In_in_MAIN", "MAIN", "In", true, 2},
        LineMatchCase{"ain_in_MAIN", "MAIN", "ain", true, 1},
        LineMatchCase{"overlapping", "aaab", "aab", true, 1},
        LineMatchCase{"first_of_two", "a pear, a pear", "pear", true, 2},
        LineMatchCase{"at_the_very_end", "spear", "pear", true, 1},
        LineMatchCase{"not_into_the_next_record", "xxpe", "pear", false, 0},
        LineMatchCase{"line_shorter_than_pattern", "pe", "pea", false, 0},
        LineMatchCase{"empty_line", "", "p", false, 0},
        LineMatchCase{"empty_pattern", "pear", "", false, 0},
        LineMatchCase{"byte_00h", std::string("abcdefg\0h", 9), std::string(1, '\0'), true, 7},
        LineMatchCase{"byte_FFh", "abc\xFF", "\xFF", true, 3},
        // A..Z fold, [ and { differ by 20h as well.
        LineMatchCase{"bracket_is_no_letter", "{", "[", false, 0},
        LineMatchCase{"at_sign_is_no_letter", "`", "@", false, 0},
        // CP437's letter pairs fold both ways: Ç ü é ä å æ ö ñ and their capitals.
        LineMatchCase{"Zuerich_in_capitals", "in Z\x81rich", "Z\x9ARICH", true, 3},
        LineMatchCase{"cp437_capitals_find_small_letters", "\x87\x81\x82\x84\x86\x91\x94\xA4",
                      "\x80\x9A\x90\x8E\x8F\x92\x99\xA5", true, 0},
        LineMatchCase{"cp437_small_letters_find_capitals", "\x80\x9A\x90\x8E\x8F\x92\x99\xA5",
                      "\x87\x81\x82\x84\x86\x91\x94\xA4", true, 0},
        // A letter without its capital in CP437 is itself only: à is not a, ÿ not Y.
        LineMatchCase{"a_grave_is_no_a", "\x85", "a", false, 0},
        LineMatchCase{"y_diaeresis_is_no_Y", "Y", "\x98", false, 0},
        LineMatchCase{"e_acute_is_no_e", "e", "\x90", false, 0}),
    [](const ::testing::TestParamInfo<LineMatchCase>& p) { return p.param.name; });

}  // namespace
}  // namespace docwrap

/*
 * Drives the viewer's search keys and checks not only where a search ends but which lines it
 * examines on the way. A KeySession shows the first page, then feeds one command per press:
 * handle_key() runs with a watch on the document, and draw_turn() redraws. The table tests compare
 * page, match, bell and the positions that later searches start from. A step works on the state
 * left by the step before, so the order of steps is part of the test. A second table sends single
 * keys through a whole run, with and without pause mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/examined_lines.h"
#include "fixtures/search_state.h"
#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::ExaminedLines;
using testing::line_range;
using testing::numbered_lines;
using testing::operator+;
using testing::set_pattern;
using testing::start_from;
using testing::ViewerRun;

// Keys as DOS bytes: an extended key is 00h and its scan code.
const std::string F2("\0\x3C", 2), F3("\0\x3D", 2), F5("\0\x3F", 2), F7("\0\x41", 2),
    F8("\0\x42", 2), PgDn("\0\x51", 2);

// A viewer taken one key at a time: each press runs one handle_key, watching
// which lines its search examines, and then the drawing of the next turn.
struct KeySession {
  explicit KeySession(const std::vector<std::string>& lines) : run(lines) {
    run.run();  // start-up and the first page, up to the wait for the first key
  }

  // The string must hold the command and all that its prompt reads, as in "Fpear\r", because
  // handle_key() is called just once. The results in examined, rang and exit_requested are
  // overwritten by the next press.
  void press(const std::string& keys) {
    run.pc.keys(keys);
    const int bells_before = run.pc.bells();
    ExaminedLines watch(run.viewer->doc);
    run.viewer->doc.set_watch(&watch);
    exit_requested = run.viewer->handle_key();
    // The watch is a local object and the document outlives it, so it must be taken off before
    // this function returns. Doing so before draw_turn() also keeps the drawing out of the
    // recorded lines.
    run.viewer->doc.set_watch(nullptr);
    examined = watch.lines();
    rang = run.pc.bells() > bells_before;
    run.viewer->draw_turn();
  }

  ViewerRun run;
  bool exit_requested = false;
  std::vector<int> examined;
  bool rang = false;
};

// No step expects -1 of a field, so it can mark the ones a step leaves unchecked.
constexpr int kUnchecked = -1;

// What one press must do, with the state taken after the redraw. The fields examined, page_top,
// match_row and bell are compared in each step, so a step that leaves out bell demands silence;
// the fields that default to kUnchecked are compared only where a step names them.
struct Step {
  std::string keys;  // the key and whatever its prompt reads
  std::vector<int> examined;
  int page_top;
  int match_row;
  bool bell = false;
  int match_col = kUnchecked;
  int search_pos = kUnchecked;
  int search_end = kUnchecked;
  int wrap_pending = kUnchecked;
  int wrap_end = kUnchecked;  // after a marker jump that found its line: the start line a
};

struct Sequence {
  const char* name;
  std::vector<std::string> lines;
  std::vector<Step> steps;
};

void expect_field(int expected, int actual, const char* field) {
  if (expected != kUnchecked) {
    EXPECT_EQ(actual, expected) << field;
  }
}

class SearchKeys : public ::testing::TestWithParam<Sequence> {};

TEST_P(SearchKeys, LeavePageSearchStateAndBellAsEachStepSays) {
  KeySession session(GetParam().lines);
  const std::vector<Step>& steps = GetParam().steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    // Steps are counted from 1 in failure messages, and an opening PgDn counts as one.
    SCOPED_TRACE("step " + std::to_string(i + 1));
    session.press(step.keys);
    ASSERT_FALSE(session.exit_requested);
    // A key left over would be read by the next press and shift the steps after it, so the
    // sequence stops here.
    ASSERT_TRUE(session.run.pc.script_empty());
    const Viewer& v = *session.run.viewer;
    EXPECT_EQ(session.examined, step.examined);
    EXPECT_EQ(v.view.page_top, step.page_top);
    EXPECT_EQ(v.search.match_row, step.match_row);
    EXPECT_EQ(session.rang, step.bell);
    expect_field(step.match_col, v.search.match_col, "match_col");
    expect_field(step.search_pos, v.search.search_pos, "search_pos");
    expect_field(step.search_end, v.search.search_end, "search_end");
    expect_field(step.wrap_pending, v.search.wrap_pending, "wrap_pending");
    expect_field(step.wrap_end, v.search.wrap_end, "wrap_end");
  }
}

// "pear" at index 0 of lines 1, 10 and 26.
std::vector<std::string> document_a() {
  std::vector<std::string> lines = numbered_lines(30);
  for (int line : {1, 10, 26}) lines[line] = "pear " + std::to_string(line);
  return lines;
}

// 00h at index 7 of line 10, FFh at index 6 of line 27.
std::vector<std::string> document_b() {
  std::vector<std::string> lines = numbered_lines(30);
  // The explicit length 8 keeps the 00h, at which a plain C string would end.
  lines[10] = std::string("Line 10\0", 8);
  lines[27] = "Line 2\xFF";
  return lines;
}

// "berry" at index 0 of lines 5, 28 and 29; no byte 00h.
std::vector<std::string> document_c() {
  std::vector<std::string> lines = numbered_lines(30);
  for (int line : {5, 28, 29}) lines[line] = "berry " + std::to_string(line);
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SearchKeys,
    ::testing::Values(
        Sequence{"a_find_then_repeats",
                 document_a(),
                 {
                     {.keys = PgDn, .examined = {}, .page_top = 24, .match_row = 0},
                     {.keys = "Fpear\r",
                      .examined = line_range(25, 26),
                      .page_top = 24,
                      .match_row = 2,
                      .search_pos = 26,
                      .wrap_pending = 1,
                      .wrap_end = 24},
                     {.keys = "R",
                      .examined = line_range(27, 29) + line_range(1, 1),
                      .page_top = 0,
                      .match_row = 1,
                      .search_pos = 1,
                      .search_end = 24,
                      .wrap_pending = 0},
                     {.keys = "R",
                      .examined = line_range(2, 10),
                      .page_top = 0,
                      .match_row = 10,
                      .search_pos = 10},
                     {.keys = "R",
                      .examined = line_range(11, 23),
                      .page_top = 0,
                      .match_row = 0,
                      .bell = true,
                      .search_pos = 10,
                      .search_end = 24},
                     {.keys = "R",
                      .examined = line_range(11, 23),
                      .page_top = 0,
                      .match_row = 0,
                      .bell = true,
                      .search_pos = 10,
                      .search_end = 24},
                 }},
        // The key in between clears wrap_end: the wrap-around pass shrinks to line 1.
        Sequence{"a_find_pgdn_then_repeats",
                 document_a(),
                 {
                     {.keys = PgDn, .examined = {}, .page_top = 24, .match_row = 0},
                     {.keys = "Fpear\r",
                      .examined = line_range(25, 26),
                      .page_top = 24,
                      .match_row = 2,
                      .wrap_pending = 1,
                      .wrap_end = 24},
                     {.keys = PgDn, .examined = {}, .page_top = 24, .match_row = 0, .wrap_end = 0},
                     {.keys = "R",
                      .examined = line_range(27, 29) + line_range(1, 1),
                      .page_top = 0,
                      .match_row = 1,
                      .search_pos = 1,
                      .search_end = 0},
                     {.keys = "R", .examined = {2}, .page_top = 0, .match_row = 0, .bell = true},
                     {.keys = "R", .examined = {2}, .page_top = 0, .match_row = 0, .bell = true},
                 }},
        Sequence{"b_marker_jumps_then_a_failed_find",
                 document_b(),
                 {
                     {.keys = F2,
                      .examined = line_range(2, 10),
                      .page_top = 0,
                      .match_row = 10,
                      .match_col = 7,
                      .wrap_end = 1},
                     {.keys = F2,
                      .examined = line_range(12, 29) + line_range(1, 10),
                      .page_top = 0,
                      .match_row = 10,
                      .match_col = 7,
                      .wrap_end = 11},
                     {.keys = F3,
                      .examined = line_range(12, 27),
                      .page_top = 24,
                      .match_row = 3,
                      .match_col = 6,
                      .wrap_end = 11},
                     // marker_search is still set: the failure gives page_top - 1.
                     {.keys = "Fzzz\r",
                      .examined = line_range(25, 29) + line_range(1, 23),
                      .page_top = 23,
                      .match_row = 0,
                      .bell = true,
                      .match_col = 0},
                 }},
        Sequence{"c_marker_jump_from_page_24",
                 document_c(),
                 {
                     {.keys = PgDn, .examined = {}, .page_top = 24, .match_row = 0},
                     {.keys = F2,
                      .examined = line_range(26, 29) + line_range(1, 24),
                      .page_top = 24,
                      .match_row = 0,
                      .bell = true,
                      .search_pos = 0,
                      .search_end = 25,
                      .wrap_end = 0},
                 }},
        Sequence{
            "c_marker_jump_after_a_find_on_page_0",
            document_c(),
            {
                {.keys = "Fberry\r", .examined = line_range(1, 5), .page_top = 0, .match_row = 5},
                {.keys = F2,
                 .examined = line_range(7, 29) + line_range(1, 5),
                 .page_top = 5,
                 .match_row = 0,
                 .bell = true},
            }},
        Sequence{"c_marker_jump_from_page_0",
                 document_c(),
                 {
                     {.keys = F5, .examined = {}, .page_top = 0, .match_row = 0},
                     {.keys = F2,
                      .examined = line_range(2, 29) + line_range(1, 1),
                      .page_top = 0,
                      .match_row = 0,
                      .bell = true},
                 }},
        Sequence{"c_marker_jump_after_a_find_on_page_24",
                 document_c(),
                 {
                     {.keys = PgDn, .examined = {}, .page_top = 24, .match_row = 0},
                     {.keys = "Fberry\r",
                      .examined = line_range(25, 28),
                      .page_top = 24,
                      .match_row = 4},
                     {.keys = F2,
                      .examined = line_range(1, 28),
                      .page_top = 28,
                      .match_row = 0,
                      .bell = true},
                 }},
        // The start line 30 is line_count, so the jump starts from 0.
        Sequence{"c_marker_jump_after_a_repeat_on_the_last_line",
                 document_c(),
                 {
                     {.keys = PgDn, .examined = {}, .page_top = 24, .match_row = 0},
                     {.keys = "Fberry\r",
                      .examined = line_range(25, 28),
                      .page_top = 24,
                      .match_row = 4},
                     {.keys = "R", .examined = {29}, .page_top = 24, .match_row = 5},
                     {.keys = F2,
                      .examined = line_range(1, 29) + line_range(1, 1),
                      .page_top = 0,
                      .match_row = 0,
                      .bell = true},
                 }}),
    [](const ::testing::TestParamInfo<Sequence>& p) { return p.param.name; });

// One key and the state after the whole run. The key string includes the prompt's answer where a
// prompt is expected; in pause mode F7 and f stand alone, since no prompt opens there.
struct CommandKeyCase {
  const char* name;
  std::string key;
  bool pause_mode;
  uint16_t page_top;
  uint8_t highlight_on;
};

class CommandKeys : public ::testing::TestWithParam<CommandKeyCase> {};

// Line 5 holds "target" and 00h, line 26 FFh; a search for "target" from the top is primed.
TEST_P(CommandKeys, StartASearchOutsidePauseModeOnly) {
  const CommandKeyCase& c = GetParam();
  std::vector<std::string> lines = numbered_lines(30);
  // The length 8 takes in the blank and the 00h after the word, so this one line serves both the
  // text searches and F2.
  lines[5] = std::string("target \0", 8);
  lines[26] = "\xFF";
  ViewerRun run(lines);
  if (c.pause_mode) run.pc.set_command_tail(" /p");
  // The pattern is set beforehand so that F8 and R have something to repeat without a find first.
  // It also means that a repeat wrongly started in pause mode would find a match and show in the
  // checks.
  set_pattern(*run.viewer, "target");
  start_from(*run.viewer, {0, 30, 0, 0});
  run.pc.keys(c.key);
  run.run();
  EXPECT_EQ(run.viewer->view.page_top, c.page_top);
  EXPECT_EQ(run.viewer->search.highlight_on, c.highlight_on);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKeys,
    ::testing::Values(
        CommandKeyCase{"F7", F7 + "target\r", false, 0, 1},
        CommandKeyCase{"F", "Ftarget\r", false, 0, 1},
        CommandKeyCase{"f", "ftarget\r", false, 0, 1}, CommandKeyCase{"F7_pause", F7, true, 24, 0},
        CommandKeyCase{"f_pause", "f", true, 24, 0}, CommandKeyCase{"F8", F8, false, 0, 1},
        CommandKeyCase{"R", "R", false, 0, 1}, CommandKeyCase{"r", "r", false, 0, 1},
        CommandKeyCase{"F2", F2, false, 0, 1}, CommandKeyCase{"F3", F3, false, 24, 1},
        CommandKeyCase{"F8_pause", F8, true, 24, 0}, CommandKeyCase{"r_pause", "r", true, 24, 0},
        CommandKeyCase{"F2_pause", F2, true, 24, 0}),
    [](const ::testing::TestParamInfo<CommandKeyCase>& p) { return p.param.name; });

}  // namespace
}  // namespace docwrap

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

constexpr uint8_t kBs = 0x08, kEnter = 0x0D, kEsc = 0x1B;

// One script item at a prompt: a byte, or an extended key (00h, scan code).
struct Typed {
  bool extended;
  uint8_t code;
};
Typed b(uint8_t byte) {
  return Typed{false, byte};
}
Typed ext(uint8_t scan_code) {
  return Typed{true, scan_code};
}
std::vector<Typed> text(const std::string& s) {
  std::vector<Typed> out;
  for (char c : s) out.push_back(b(static_cast<uint8_t>(c)));
  return out;
}
// Lets a case join plain text to extended keys and to bytes given by value.
std::vector<Typed> operator+(std::vector<Typed> a, const std::vector<Typed>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

enum class Field { page, find };

struct EntryCase {
  const char* name;
  Field field;
  std::vector<Typed> typed;
  std::string stored;  // the first count bytes of the buffer
  bool cancelled;
  bool script_left;  // the entry ended before the last scripted key
  int bells = 0;
};

class PromptEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PromptEntry, StoresWhatTheFieldAccepts) {
  const EntryCase& c = GetParam();
  ViewerRun run(numbered_lines(30));
  for (Typed t : c.typed) t.extended ? run.pc.extended(t.code) : run.pc.key(t.code);
  InputField& field = c.field == Field::page ? run.viewer->page_field : run.viewer->find_field;
  run.pc.set_cursor_position(24, 51);

  bool cancelled = run.viewer->prompt_input(field);

  EXPECT_EQ(cancelled, c.cancelled);
  EXPECT_EQ(std::string(field.buffer, field.buffer + field.count), c.stored);
  EXPECT_EQ(!run.pc.script_empty(), c.script_left);
  EXPECT_EQ(run.pc.bells(), c.bells);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PromptEntry,
    ::testing::Values(
        EntryCase{"enter_ends", Field::page, text("12\r"), "12", false, false},
        EntryCase{"enter_at_once_is_empty", Field::page, text("\r"), "", false, false},
        EntryCase{"third_digit_ends_without_enter", Field::page, text("123\r"), "123", false, true},
        EntryCase{"backspace_drops_the_last", Field::page, text("1\b2\r"), "2", false, false},
        EntryCase{"backspace_with_nothing_stored", Field::page, text("\b\b4\r"), "4", false, false},
        EntryCase{"backspace_frees_a_place", Field::page, text("12\b34"), "134", false, false},
        EntryCase{"esc_cancels_and_keeps_count", Field::page, text("12\x1b"), "12", true, false},
        EntryCase{"page_refuses_non_digits", Field::page,
                  text("a/:\t ") + std::vector<Typed>{b(0x80), b(0xFF), b(0x01)} + text("7\r"), "7",
                  false, false},
        EntryCase{"extended_key_is_dropped_with_its_scan_code", Field::page,
                  std::vector<Typed>{ext(0x48), ext(0x3B), ext(0x0D)} + text("3\r"), "3", false,
                  false},
        EntryCase{"find_accepts_20h_to_FEh", Field::find,
                  text(" ~") +
                      std::vector<Typed>{b(0x7F), b(0x80), b(0x81), b(0xFE), b(0x1F), b(0x09)} +
                      text("\r"),
                  " ~\x7f\x80\x81\xfe", false, false},
        // The default marker bytes E0h..E2h and the F3 mark FFh cannot be the text's.
        EntryCase{"find_rings_for_the_marks", Field::find,
                  std::vector<Typed>{b(0xE0), b(0xE1), b(0xE2), b(0xFF), b(0xE3)} + text("\r"),
                  "\xe3", false, false, 4},
        EntryCase{"twelfth_byte_ends_a_find_entry", Field::find, text("abcdefghijklm"),
                  "abcdefghijkl", false, true},
        EntryCase{"esc_ends_a_find_entry", Field::find, text("ab\x1b"), "ab", true, false}),
    [](const ::testing::TestParamInfo<EntryCase>& p) { return p.param.name; });

TEST(PromptInput, LeavesBytesPastCountFromTheLastEntry) {
  ViewerRun run(numbered_lines(30));
  // The third digit ends the first entry, so the 9 goes to the second call. It overwrites only the
  // first byte, turning 123 into 923 with a count of 1.
  run.pc.keys("123").keys("9\r");
  run.viewer->prompt_input(run.viewer->page_field);
  run.viewer->prompt_input(run.viewer->page_field);
  const InputField& field = run.viewer->page_field;
  EXPECT_EQ(field.count, 1);
  EXPECT_EQ(std::string(field.buffer, field.buffer + 3), "923");
}

// A status row of 'S' in 4Fh with the cursor at column 51, as the page prompt sets it.
struct PromptScreen : ::testing::Test {
  PromptScreen() {
    for (uint8_t c = 0; c < 80; ++c) {
      // The cursor is set for every cell, so the fill does not depend on whether a write moves it.
      run.pc.set_cursor_position(24, c);
      run.pc.write_char_attr('S', 0x4F);
    }
    // The fill leaves the cursor at column 79, so it has to go back to where an entry starts.
    run.pc.set_cursor_position(24, 51);
  }
  uint8_t cursor_column() const { return run.pc.screen().cursor().column; }
  // Built before the constructor body runs, although it is declared below it, so the body can
  // already draw on its screen.
  ViewerRun run{numbered_lines(30)};
};

TEST_F(PromptScreen, EchoesAtTheCursorInTheRowsColours) {
  run.pc.keys("12\r");
  run.viewer->prompt_input(run.viewer->page_field);
  EXPECT_EQ(run.row(24).substr(50, 4), "S12S");
  EXPECT_EQ(run.attr(24, 51), 0x4F);
  EXPECT_EQ(cursor_column(), 53);
}

TEST_F(PromptScreen, BackspaceBlanksTheLastEchoAndTheNextByteOverwritesIt) {
  run.pc.keys("12\b");
  // Running out of keys stops the prompt right after the erase, while the blank is still visible.
  // Two echoes took the cursor to 53 and the backspace brings it back to 52.
  EXPECT_THROW(run.viewer->prompt_input(run.viewer->page_field), ScriptEnded);
  EXPECT_EQ(run.row(24).substr(50, 4), "S1 S");
  EXPECT_EQ(run.attr(24, 52), 0x4F);
  EXPECT_EQ(cursor_column(), 52);

  run.pc.keys("7\r");
  // This is a new entry, not the old one continued: the 1 on screen is left from before, and the 7
  // goes to column 52, where the cursor stayed.
  run.viewer->prompt_input(run.viewer->page_field);
  EXPECT_EQ(run.row(24).substr(50, 4), "S17S");  // the next echo lands on the blank
}

TEST_F(PromptScreen, BackspaceWithNothingStoredChangesNothing) {
  const std::string before = run.row(24);
  run.pc.key(kBs).key(kBs);
  EXPECT_THROW(run.viewer->prompt_input(run.viewer->page_field), ScriptEnded);
  EXPECT_EQ(run.row(24), before);
  EXPECT_EQ(cursor_column(), 51);
}

TEST_F(PromptScreen, BackspaceInColumnZeroStaysThere) {
  run.pc.set_cursor_position(24, 0);
  run.pc.set_stdout_is_console(false);  // the echo leaves the cursor in column 0
  // The 1 goes to standard output, so the cursor is still in column 0 when the backspace comes. It
  // cannot step left, and the blank replaces the S under it.
  run.pc.key('1').key(kBs).key(kEnter);
  run.viewer->prompt_input(run.viewer->page_field);
  EXPECT_EQ(cursor_column(), 0);
  EXPECT_EQ(run.ch(24, 0), ' ');
  EXPECT_EQ(run.ch(24, 1), 'S');
}

TEST_F(PromptScreen, RedirectedEchoLeavesTheScreenButTheEraseReachesIt) {
  run.pc.set_stdout_is_console(false);
  run.pc.keys("12\b3\r");
  run.viewer->prompt_input(run.viewer->page_field);
  // The erase sends nothing to standard output, so the dropped 2 stays there although the field
  // holds only 13.
  EXPECT_EQ(run.pc.stdout_bytes(), "123");
  // The cursor never left column 51, so the erase steps back to column 50 and blanks an S that was
  // not part of the entry.
  EXPECT_EQ(run.row(24).substr(49, 4), "S SS");  // the blank lands left of the unmoved cursor
  EXPECT_EQ(run.viewer->page_field.count, 2);
}

TEST_F(PromptScreen, EscIsNeitherStoredNorEchoed) {
  run.pc.keys("4").key(kEsc);
  EXPECT_TRUE(run.viewer->prompt_input(run.viewer->page_field));
  EXPECT_EQ(run.pc.stdout_bytes(), "4");
}

}  // namespace
}  // namespace docwrap

/*
 * Exercises ScriptedPc, a simulated machine: a test queues keys, mouse items and idle polls, makes
 * the calls a program would make, and reads back what reached the screen, standard output, the
 * printer and the files. Polling for input moves the script forward past mouse and idle items,
 * while keys stay until they are read. When the script runs out, a wait for input ends in a
 * ScriptEnded exception, so a program loop cannot hang a test.
 */
#include "scripted/scripted_pc.h"

#include <gtest/gtest.h>

#include <string>

namespace docwrap {
namespace {

WriteResult write_text(ScriptedPc& pc, uint16_t handle, const std::string& text) {
  return pc.write_handle(handle, reinterpret_cast<const uint8_t*>(text.data()),
                         uint16_t(text.size()));
}

// --- Standard output, the bell and the printer.

struct StdoutCase {
  bool console;
  bool through_handle;
};

// The cases cross two choices: console or redirected output, and one handle write or byte-by-byte
// output. Recording and bell count must be the same in all four.
class StandardOutput : public testing::TestWithParam<StdoutCase> {};

TEST_P(StandardOutput, IsRecordedCountsBellsAndShowsOnlyOnTheConsole) {
  const StdoutCase& c = GetParam();
  ScriptedPc pc;
  pc.set_stdout_is_console(c.console);
  pc.set_cursor_position(4, 0);
  // On the console "Hi" lands on row 4, CR LF moves to the start of row 5, and "!" goes there. The
  // two bells take no cell. Redirected, the cursor stays on row 4.
  const std::string text = "Hi\a\r\n!\a";
  if (c.through_handle) {
    const WriteResult result = write_text(pc, kStdoutHandle, text);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.written, text.size());
  } else {
    for (char byte : text) pc.char_output(uint8_t(byte));
  }
  EXPECT_EQ(pc.stdout_bytes(), text);
  EXPECT_EQ(pc.bells(), 2);
  EXPECT_EQ(pc.screen().char_at(4, 0) == 'H' && pc.screen().char_at(5, 0) == '!', c.console);
  EXPECT_EQ(pc.read_cursor().row, c.console ? 5 : 4);
}

INSTANTIATE_TEST_SUITE_P(Ways, StandardOutput,
                         testing::Values(StdoutCase{true, true}, StdoutCase{true, false},
                                         StdoutCase{false, true}, StdoutCase{false, false}));

TEST(ScriptedPc, PrinterBytesAreRecordedApart) {
  ScriptedPc pc;
  EXPECT_TRUE(write_text(pc, kPrinterHandle, "line\r\n").ok);
  EXPECT_EQ(pc.printer_bytes(), "line\r\n");
  EXPECT_EQ(pc.stdout_bytes(), "");
  // 20h is the blank the cell held from the start, so the printer text did not touch the screen.
  EXPECT_EQ(pc.screen().char_at(0, 0), 0x20);
}

// --- Files and fault injection.

TEST(ScriptedPc, CreatedFileCollectsWritesUntilClosed) {
  ScriptedPc pc;
  const CreateResult created = pc.create_file("DOC.TXT");
  ASSERT_TRUE(created.ok);
  // DOS keeps handles 0 to 4 for its standard devices, so files start at 5.
  EXPECT_GE(created.handle, 5);
  EXPECT_TRUE(write_text(pc, created.handle, "ab").ok);
  EXPECT_TRUE(write_text(pc, created.handle, "cd").ok);
  pc.close_handle(created.handle);
  EXPECT_EQ(pc.files().at("DOC.TXT"), "abcd");
  // A write through a closed handle is refused and leaves the stored text as it was.
  EXPECT_FALSE(write_text(pc, created.handle, "late").ok);
  EXPECT_EQ(pc.files().at("DOC.TXT"), "abcd");
}

TEST(ScriptedPc, CreatingAgainEmptiesTheFileAndGivesANewHandle) {
  ScriptedPc pc;
  const CreateResult first = pc.create_file("DOC.TXT");
  write_text(pc, first.handle, "old");
  pc.close_handle(first.handle);
  const CreateResult second = pc.create_file("DOC.TXT");
  ASSERT_TRUE(second.ok);
  // The number is not reused, so a leftover copy of the first handle does not name the new file.
  EXPECT_NE(second.handle, first.handle);
  EXPECT_EQ(pc.files().at("DOC.TXT"), "");
}

TEST(ScriptedPc, FailedCreateGivesNoFile) {
  ScriptedPc pc;
  pc.fail_creates();
  EXPECT_FALSE(pc.create_file("DOC.TXT").ok);
  // A failed create leaves no entry at all, not even an empty file.
  EXPECT_TRUE(pc.files().empty());
}

struct FaultCase {
  const char* name;
  bool fail;  // else short
  uint16_t handle;
  bool ok;
  uint16_t written;
  std::string recorded;
};

class WriteFault : public testing::TestWithParam<FaultCase> {};

// Of the seven bytes, a short write takes the first three and still reports ok, so a caller must
// compare the count to notice. The bell is the last byte and is not reached in either kind of
// fault, hence no bells.
TEST_P(WriteFault, IsReportedAndRecordsOnlyWhatWasWritten) {
  const FaultCase& c = GetParam();
  ScriptedPc pc;
  c.fail ? pc.fail_writes_to(c.handle) : pc.short_writes_to(c.handle);
  const WriteResult result = write_text(pc, c.handle, "abcdef\a");
  EXPECT_EQ(result.ok, c.ok);
  EXPECT_EQ(result.written, c.written);
  EXPECT_EQ(c.handle == kPrinterHandle ? pc.printer_bytes() : pc.stdout_bytes(), c.recorded);
  EXPECT_EQ(pc.bells(), 0);
  // Other handles are not affected.
  EXPECT_TRUE(write_text(pc, c.handle == kPrinterHandle ? kStdoutHandle : kPrinterHandle, "x").ok);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFault,
    testing::Values(FaultCase{"printer_fails", true, kPrinterHandle, false, 0, ""},
                    FaultCase{"printer_short", false, kPrinterHandle, true, 3, "abc"},
                    FaultCase{"stdout_fails", true, kStdoutHandle, false, 0, ""},
                    FaultCase{"stdout_short", false, kStdoutHandle, true, 3, "abc"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ScriptedPc, FailingAFileHandleLeavesItsFileEmpty) {
  ScriptedPc pc;
  const CreateResult created = pc.create_file("DOC.TXT");
  // The fault is tied to a handle number, so the file has to be created first. It then exists but
  // stays empty.
  pc.fail_writes_to(created.handle);
  EXPECT_FALSE(write_text(pc, created.handle, "abc").ok);
  EXPECT_EQ(pc.files().at("DOC.TXT"), "");
}

// --- Program end and prefix.

TEST(ScriptedPc, EndProgramThrowsTheExitCode) {
  ScriptedPc pc;
  try {
    pc.end_program(3);
    // Reached only if end_program returns, since it has to leave by throwing.
    FAIL() << "end_program returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exit_code, 3);
  }
}

// The DOS program prefix holds the tail's length at 80h and its text from 81h, closed by a CR that
// the length leaves out. " /s" gives length 3 with the CR at 84h, so four bytes are compared.
TEST(ScriptedPc, CommandTailStartsEmptyAndIsStoredAsDosDoes) {
  ScriptedPc pc;
  EXPECT_EQ(pc.program_prefix()[0x80], 0);
  EXPECT_EQ(pc.program_prefix()[0x81], 0x0D);
  pc.set_command_tail(" /s");
  EXPECT_EQ(pc.program_prefix()[0x80], 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pc.program_prefix() + 0x81), 4), " /s\r");
}

TEST(ScriptedPc, CursorShapeAtStartIsWhatTheViewerReads) {
  ScriptedPc pc;
  pc.set_cursor_shape_at_start(0x0B, 0x0C);
  EXPECT_EQ(pc.read_cursor().start_line, 0x0B);
  EXPECT_EQ(pc.read_cursor().end_line, 0x0C);
}

// --- The keyboard script.

TEST(ScriptedPc, KeysArriveInOrderWithExtendedKeysAsTwoBytes) {
  ScriptedPc pc;
  pc.key('a').extended(0x51).keys("bc");
  std::string got;
  while (!pc.script_empty()) got += char(pc.direct_char_input());
  // An extended key arrives as 00h and then its code, making five bytes in all. The length is
  // explicit because the zero byte would end the string, and the literal is split because "b" and
  // "c" would be read as more hex digits of the escape.
  EXPECT_EQ(got, std::string("a\0\x51"
                             "bc",
                             5));
}

TEST(ScriptedPc, InputStatusSaysWhetherAKeyWaitsWithoutTakingIt) {
  ScriptedPc pc;
  pc.key('x');
  // Asked twice to show that the first call left the key in place.
  EXPECT_EQ(pc.input_status(), 0xFF);
  EXPECT_EQ(pc.input_status(), 0xFF);
  EXPECT_EQ(pc.char_input(), 'x');
}

TEST(ScriptedPc, EmptyScriptEndsEveryWaitForInput) {
  ScriptedPc pc;
  EXPECT_THROW(pc.input_status(), ScriptEnded);
  EXPECT_THROW(pc.direct_char_input(), ScriptEnded);
  EXPECT_THROW(pc.char_input(), ScriptEnded);
}

TEST(ScriptedPc, IdlePollIsOneQuietPoll) {
  ScriptedPc pc;
  pc.idle_poll().key('k');
  EXPECT_EQ(pc.input_status(), 0xFF);  // the idle item is used up, the key is next
  ScriptedPc two;
  // A poll uses up one idle item and then looks at what is next. With two items, the first poll
  // still finds an idle one and answers 00h.
  two.idle_poll().idle_poll().key('k');
  EXPECT_EQ(two.input_status(), 0x00);
  EXPECT_EQ(two.input_status(), 0xFF);
}

TEST(ScriptedPc, KeyReadAppliesTheMouseItemsInFront) {
  ScriptedPc pc;
  pc.mouse_press(1).mouse_move(0, 30).key('k');
  // No poll comes first: the read itself works through both mouse items to get to the key, and
  // their effects remain to be asked for.
  EXPECT_EQ(pc.char_input(), 'k');
  EXPECT_EQ(pc.mouse_button_press(1).presses, 1);
  EXPECT_EQ(pc.mouse_motion().vertical, 30);
}

// --- The mouse driver.

class Mouse : public testing::Test {
 protected:
  // The answers are dropped, as the calls just step the script. A key at the end of a script keeps
  // these polls from running into its end.
  void poll(int times = 1) {
    for (int i = 0; i < times; ++i) pc.input_status();
  }
  ScriptedPc pc;
};

TEST_F(Mouse, MotionAccumulatesAcrossPollsUntilRead) {
  // The sums are 3 + 5 = 8 and 4 - 10 = -6. Reading them resets both to zero.
  pc.mouse_move(3, 4).mouse_move(5, -10).key('k');
  poll(2);
  const MouseMotion motion = pc.mouse_motion();
  EXPECT_EQ(motion.horizontal, 8);
  EXPECT_EQ(motion.vertical, -6);
  const MouseMotion again = pc.mouse_motion();
  EXPECT_EQ(again.horizontal, 0);
  EXPECT_EQ(again.vertical, 0);
}

TEST_F(Mouse, OneMouseItemIsAppliedPerPoll) {
  pc.mouse_move(0, 5).mouse_move(0, 7).key('k');
  EXPECT_EQ(pc.input_status(), 0x00);
  EXPECT_EQ(pc.mouse_motion().vertical, 5);
  EXPECT_EQ(pc.input_status(), 0xFF);
  EXPECT_EQ(pc.mouse_motion().vertical, 7);
}

TEST_F(Mouse, PressIsReportedOnceAndOnlyForItsButton) {
  pc.mouse_press(0).key('k');
  poll();
  // Asking about the other button does not use up the press of button 0.
  EXPECT_EQ(pc.mouse_button_press(1).presses, 0);
  const MousePressInfo left = pc.mouse_button_press(0);
  EXPECT_EQ(left.presses, 1);
  EXPECT_EQ(left.buttons_down, 0x01);
  const MousePressInfo again = pc.mouse_button_press(0);
  EXPECT_EQ(again.presses, 0);
  EXPECT_EQ(again.buttons_down, 0x01);  // still held
}

struct ClickCase {
  const char* name;
  bool released_in_same_poll;  // click, else press now and release later
  uint16_t down_when_read;
};

class MouseClick : public testing::TestWithParam<ClickCase> {};

// The press count and the button state are separate. A click goes down and up in one poll, so its
// press is counted although the state is already 00h. A lone press leaves bit 1 set, 02h for
// button 1.
TEST_P(MouseClick, IsSeenDownOrUpWhenItsPressIsRead) {
  const ClickCase& c = GetParam();
  ScriptedPc pc;
  if (c.released_in_same_poll) {
    pc.mouse_click(1);
  } else {
    pc.mouse_press(1).mouse_release(1);
  }
  pc.input_status();
  const MousePressInfo info = pc.mouse_button_press(1);
  EXPECT_EQ(info.presses, 1);
  EXPECT_EQ(info.buttons_down, c.down_when_read);
}

INSTANTIATE_TEST_SUITE_P(Clicks, MouseClick,
                         testing::Values(ClickCase{"click_is_up_again", true, 0x00},
                                         ClickCase{"press_is_still_down", false, 0x02}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Mouse, EmptyScriptWaitsWhileTheMouseHasNews) {
  // No key follows, so only unread mouse news keeps the polls from throwing. Press and motion are
  // separate news, and both must be read before the script counts as ended.
  pc.mouse_click(0).mouse_move(0, 20);
  poll(2);  // both items applied, script now empty
  EXPECT_EQ(pc.input_status(), 0x00);
  pc.mouse_button_press(0);
  EXPECT_EQ(pc.input_status(), 0x00);  // the motion is still unread
  pc.mouse_motion();
  EXPECT_THROW(pc.input_status(), ScriptEnded);
}

TEST_F(Mouse, UnreadNewsDoesNotWaitForever) {
  pc.mouse_click(0);
  // The press is never read. The loop has no exit of its own, so the test finishes only because
  // the polls stop waiting for it.
  EXPECT_THROW(for (;;) pc.input_status(), ScriptEnded);
}

TEST(ScriptedPc, WithoutADriverMouseItemsLeaveNoNews) {
  ScriptedPc pc;
  pc.set_mouse_installed(false);
  pc.mouse_click(0).mouse_move(0, 20);
  // The items are still used up, one per poll, but leave nothing to read, so the third poll throws
  // at once.
  pc.input_status();
  pc.input_status();
  EXPECT_THROW(pc.input_status(), ScriptEnded);
}

}  // namespace
}  // namespace docwrap

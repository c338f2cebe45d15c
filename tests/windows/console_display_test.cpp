/*
 * Checks the translation of PC text attributes into console attribute words, then drives a real
 * console through a ConsoleDisplay. Both console tests open the display, paint a TextScreen model
 * and close the display again, and they are skipped where there is no console and none can be
 * allocated. Each looks at the console through a CONOUT$ handle of its own, and the moment that
 * handle is opened decides which screen buffer it sees: the one from before the display, or the
 * display's own.
 */
#include "windows/console_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/text_screen.h"
#include "pc/cp437.h"

namespace docwrap {
namespace {

// The console's colour bits are the PC's (blue 1, green 2, red 4, bright 8); a
// blinking cell shows steadily, and the mono adapter's looks become grey tones.
TEST(ConsoleAttribute, ShowsThePcAttribute) {
  struct Case {
    uint8_t attr;
    // With bright set, bit 7 of the attribute stays as a bright background; without it the bit is
    // dropped, so 0xCE gives 0xCE or 0xCE & 0x7F = 0x4E.
    bool mono, bright;
    WORD word;
  };
  const Case cases[] = {
      {0x1F, false, true, 0x1F},
      {0x4F, false, true, 0x4F},
      {0x71, false, true, 0x71},
      {0xCE, false, true, 0xCE},
      {0xCE, false, false, 0x4E},
      {0x07, true, false, 0x07},
      {0x70, true, false, 0x70},
      {0x0F, true, false, 0x0F},
      {0x01, true, false, 0x07 | COMMON_LVB_UNDERSCORE},
  };
  for (const Case& c : cases) {
    // The int{} makes the attribute print as a hex number, as a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(console_attribute(c.attr, c.mono, c.bright), c.word)
        << std::hex << int{c.attr} << (c.mono ? " mono" : "") << (c.bright ? " bright" : "");
  }
}

// The console as the person left it: its own buffer active again with its size,
// colours and cursor, whatever the viewer showed meanwhile.
TEST(ConsoleDisplay, GivesTheConsoleBackAsItWas) {
  if (GetConsoleWindow() == nullptr && !AllocConsole()) GTEST_SKIP() << "no console to test on";
  // CONOUT$ reaches the console even when standard output is redirected. Opened before the
  // display, the handle stays bound to the buffer that is active now.
  HANDLE own = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(own, INVALID_HANDLE_VALUE);
  CONSOLE_SCREEN_BUFFER_INFO before;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(own, &before));
  CONSOLE_CURSOR_INFO cursor_before;
  ASSERT_TRUE(GetConsoleCursorInfo(own, &cursor_before));

  ConsoleDisplay display;
  ASSERT_TRUE(display.open());
  TextScreen model;
  model.scroll_window_up(0, 0, 24, 79, 0x1F);
  model.set_cursor_position(24, 5);
  model.set_cursor_shape(0x20, 0);
  display.paint(model);
  display.close();

  CONSOLE_SCREEN_BUFFER_INFO after;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(own, &after));
  CONSOLE_CURSOR_INFO cursor_after;
  ASSERT_TRUE(GetConsoleCursorInfo(own, &cursor_after));
  EXPECT_EQ(after.dwSize.X, before.dwSize.X);
  EXPECT_EQ(after.dwSize.Y, before.dwSize.Y);
  EXPECT_EQ(after.wAttributes, before.wAttributes);
  EXPECT_EQ(after.dwCursorPosition.X, before.dwCursorPosition.X);
  EXPECT_EQ(after.dwCursorPosition.Y, before.dwCursorPosition.Y);
  EXPECT_EQ(cursor_after.bVisible, cursor_before.bVisible);
  EXPECT_EQ(cursor_after.dwSize, cursor_before.dwSize);
  CloseHandle(own);
}

// What the active buffer holds is the model: each cell's glyph and attribute,
// after a bell too, which must ring without leaving a glyph behind.
TEST(ConsoleDisplay, ShowsTheModelCellForCell) {
  if (GetConsoleWindow() == nullptr && !AllocConsole()) GTEST_SKIP() << "no console to test on";
  ConsoleDisplay display;
  ASSERT_TRUE(display.open());
  TextScreen model;
  model.scroll_window_up(0, 0, 24, 79, 0x1F);
  // Cells count row by row, so 81 is row 1, column 1 and the last, 280, is row 3, column 40. Codes
  // 0 to 199 take in zero, the control codes and many codes above 7Fh.
  for (uint8_t i = 0; i < 200; ++i) model.set_cell(static_cast<uint16_t>(81 + i), {i, 0x4E});
  model.set_cursor_position(3, 7);
  model.set_cursor_shape(0x20, 0);
  display.paint(model);
  display.ring();
  display.paint(model);

  // This must come between open() and close(): CONOUT$ gives the buffer that is active at the time
  // of the call.
  HANDLE active =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(active, INVALID_HANDLE_VALUE);
  std::vector<CHAR_INFO> cells(80 * 25);
  // The picture need not start at the buffer's corner, so the rectangle is offset by the display's
  // origin. Its edges are inclusive: +79 and +24 make 80 by 25 cells, the size of the vector.
  SMALL_RECT from = {static_cast<SHORT>(display.origin_column()),
                     static_cast<SHORT>(display.origin_row()),
                     static_cast<SHORT>(display.origin_column() + 79),
                     static_cast<SHORT>(display.origin_row() + 24)};
  ASSERT_TRUE(ReadConsoleOutputW(active, cells.data(), {80, 25}, {0, 0}, &from));
  CloseHandle(active);
  display.close();
  int wrong = 0;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const CHAR_INFO& cell = cells[static_cast<size_t>(row * 80 + column)];
      const uint8_t ch = model.char_at(row, column);
      const wchar_t glyph = ch == 0 ? L' ' : static_cast<wchar_t>(cp437_to_unicode(ch));
      const WORD attr = console_attribute(model.attr_at(row, column), false, true);
      // The && counts mismatches only, and the limit of five keeps a wholly wrong screen from
      // reporting 2000 cells; the total is still checked below.
      if ((cell.Char.UnicodeChar != glyph || cell.Attributes != attr) && ++wrong <= 5) {
        ADD_FAILURE() << "row " << row << " column " << column << ": U+" << std::hex
                      << int{cell.Char.UnicodeChar} << " in " << cell.Attributes;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace docwrap

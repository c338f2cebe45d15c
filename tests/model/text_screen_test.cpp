/*
 * Checks a text-mode screen through three ways in that share one block of cells: direct cell
 * access, BIOS-style calls that mostly work at the cursor, and the adapter's ports. A test sets
 * things up through one of them and often reads the result through another. A cell is two bytes,
 * character then attribute, and the visible 25 rows of 80 are only the first 2000 cells. Scrolling
 * must leave the cells behind those alone, while fills and copies run through the whole memory and
 * wrap at its end.
 */
#include "model/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docwrap {
namespace {

using Adapter = TextScreen::Adapter;

// What differs between the adapters: the segment of the text memory, the cursor's scan lines at
// start, and the answers by which a program tells colour from monochrome.
struct AdapterCase {
  Adapter adapter;
  uint16_t segment;
  uint8_t cursor_start;
  uint8_t cursor_end;
  uint8_t ega_high_byte;
  uint16_t video_bits;
};

class TextScreenAdapter : public testing::TestWithParam<AdapterCase> {};

TEST_P(TextScreenAdapter, StartsAsTheBiosLeavesIt) {
  const AdapterCase& c = GetParam();
  TextScreen screen(c.adapter);
  EXPECT_EQ(screen.segment(), c.segment);
  // Goes over the whole text memory, not just the visible part. ASSERT stops at the first wrong
  // cell instead of reporting thousands.
  for (int cell = 0; cell < kTextCells; ++cell) {
    ASSERT_EQ(screen.memory()[cell * 2], 0x20) << cell;
    ASSERT_EQ(screen.memory()[cell * 2 + 1], 0x07) << cell;
  }
  const CursorInfo cursor = screen.cursor();
  EXPECT_EQ(cursor.row, 0);
  EXPECT_EQ(cursor.column, 0);
  EXPECT_EQ(cursor.start_line, c.cursor_start);
  EXPECT_EQ(cursor.end_line, c.cursor_end);
  EXPECT_FALSE(screen.cursor_hidden());
  EXPECT_EQ(screen.mode_control(), 0x29);
  EXPECT_FALSE(screen.bright_backgrounds());
}

TEST_P(TextScreenAdapter, AnswersTheBiosQueriesForItsKind) {
  const AdapterCase& c = GetParam();
  TextScreen screen(c.adapter);
  const uint16_t ega = screen.ega_information(0x0010);
  // A BIOS without this call leaves the register as it was, so a program takes an unchanged 0010h
  // to mean no EGA; the answer has to differ from the question.
  EXPECT_NE(ega, 0x0010);
  EXPECT_EQ(ega >> 8, c.ega_high_byte);
  // Bits 4 and 5 of the equipment word give the initial video mode: 20h is 80-column colour, 30h
  // monochrome.
  EXPECT_EQ(screen.equipment_list() & 0x30, c.video_bits);
}

INSTANTIATE_TEST_SUITE_P(Adapters, TextScreenAdapter,
                         testing::Values(AdapterCase{Adapter::colour, 0xB800, 0x06, 0x07, 0, 0x20},
                                         AdapterCase{Adapter::mono, 0xB000, 0x0B, 0x0C, 1, 0x30}));

// A fill or a copy is the cells one by one: past the last cell of text memory it
// goes on at cell 0.
TEST(TextScreen, FillsAndWritesCellsAsWritingThemOneByOne) {
  struct Case {
    uint16_t first, count;
  };
  // Comparing the whole memory also catches a cell written outside the range, which a check of the
  // range alone would miss.
  auto memory = [](const TextScreen& screen) {
    return std::string(screen.memory(), screen.memory() + kTextCells * 2);
  };
  // The edges: a count of 0 must change nothing; from 5 cells before the end, 12 cells are 5 at
  // the end and 7 from cell 0; from FFFEh, the 16-bit index itself passes FFFFh and is 0 at the
  // third cell.
  for (Case c :
       {Case{0, 0}, Case{3, 1}, Case{80, 1920}, Case{kTextCells - 5, 12}, Case{0xFFFE, 4}}) {
    TextScreen filled, copied, written, one_by_one;
    // The characters count up from 0, so a copy that restarts its source at the wrap, or shifts
    // it, gives a different memory.
    std::vector<Cell> cells;
    for (uint16_t i = 0; i < c.count; ++i) cells.push_back(Cell{static_cast<uint8_t>(i), 0x1E});
    filled.fill_cells(c.first, c.count, Cell{'x', 0x1E});
    copied.write_cells(c.first, c.count, cells.data());
    for (uint16_t i = 0; i < c.count; ++i) {
      // The sum is an int, so the cast is what makes the index wrap at 10000h.
      written.set_cell(static_cast<uint16_t>(c.first + i), Cell{'x', 0x1E});
      one_by_one.set_cell(static_cast<uint16_t>(c.first + i), cells[i]);
    }
    EXPECT_EQ(memory(filled), memory(written)) << c.first << " " << c.count;
    EXPECT_EQ(memory(copied), memory(one_by_one)) << c.first << " " << c.count;
  }
}

// Bit 5 of the start line turns the cursor off; setting a plain shape again brings it back.
TEST(TextScreen, CursorHidesWithStartLine20h) {
  TextScreen screen;
  screen.set_cursor_shape(0x20, 0x00);
  EXPECT_TRUE(screen.cursor_hidden());
  screen.set_cursor_shape(0x06, 0x07);
  EXPECT_FALSE(screen.cursor_hidden());
}

TEST(TextScreen, ScrollWithZeroLinesBlanksTheClampedWindowAndKeepsTheCursor) {
  TextScreen screen;
  screen.memory()[kTextCells * 2 - 2] = 'Z';  // beyond the visible screen
  screen.set_cursor_position(3, 4);
  // The lower corner FFh,FFh is cut to 24,79, so the window is rows 23 and 24, columns 70 to 79:
  // 20 cells. Uncut, it would run over the cells behind the screen, where the 'Z' stands guard.
  screen.scroll_window_up(23, 70, 0xFF, 0xFF, 0x1E);
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const bool inside = row >= 23 && column >= 70;
      ASSERT_EQ(screen.attr_at(row, column), inside ? 0x1E : 0x07) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.memory()[kTextCells * 2 - 2], 'Z');
  EXPECT_EQ(screen.cursor().row, 3);
  EXPECT_EQ(screen.cursor().column, 4);
}

// A window with equal corners is one cell. A new screen holds only spaces, so a character has to
// be there first for the blanking to show.
TEST(TextScreen, ScrollBlanksCharacters) {
  TextScreen screen;
  screen.memory()[0] = 'A';
  screen.scroll_window_up(0, 0, 0, 0, 0x70);
  EXPECT_EQ(screen.char_at(0, 0), 0x20);
  EXPECT_EQ(screen.attr_at(0, 0), 0x70);
}

TEST(TextScreen, WritesAtTheCursorWithoutMovingIt) {
  TextScreen screen;
  screen.set_cursor_position(5, 10);
  screen.write_char_attr('A', 0x4F);
  EXPECT_EQ(screen.char_at(5, 10), 'A');
  EXPECT_EQ(screen.attr_at(5, 10), 0x4F);
  // Without an attribute of its own, this write keeps the 4Fh already in the cell.
  screen.write_char('B');
  EXPECT_EQ(screen.char_at(5, 10), 'B');
  EXPECT_EQ(screen.attr_at(5, 10), 0x4F);
  EXPECT_EQ(screen.cursor().row, 5);
  EXPECT_EQ(screen.cursor().column, 10);
}

// Row 25 is one below the last, but cell 25 * 80 = 2000 still exists in text memory. That is why
// the check covers all cells and not just the visible ones.
TEST(TextScreen, BiosWritesOffTheScreenTouchNothing) {
  TextScreen screen;
  screen.set_cursor_position(25, 0);
  screen.write_char_attr('X', 0x4F);
  for (int cell = 0; cell < kTextCells; ++cell) ASSERT_EQ(screen.memory()[cell * 2], 0x20) << cell;
}

// The character at the starting cell tells the two kinds of byte apart: a control byte leaves the
// '.' there, a glyph replaces it.
struct TeletypeCase {
  const char* name;
  uint8_t row, column;  // cursor before
  uint8_t byte;
  uint8_t end_row, end_column;
  uint8_t cell_at_start;  // character left at the starting cell
  int bells;
};

class Teletype : public testing::TestWithParam<TeletypeCase> {};

TEST_P(Teletype, MovesTheCursorAndWritesAsTheBios) {
  const TeletypeCase& c = GetParam();
  TextScreen screen;
  screen.set_cursor_position(c.row, c.column);
  // This write does not move the cursor, so the teletype byte still starts from the case's cell.
  screen.write_char_attr('.', 0x1F);  // the attribute a written byte keeps
  screen.teletype(c.byte);
  EXPECT_EQ(screen.cursor().row, c.end_row);
  EXPECT_EQ(screen.cursor().column, c.end_column);
  EXPECT_EQ(screen.char_at(c.row, c.column), c.cell_at_start);
  EXPECT_EQ(screen.attr_at(c.row, c.column), 0x1F);
  EXPECT_EQ(screen.bells(), c.bells);
}

// Tab, 00h and 01h are drawn like letters and move one column; bell, backspace, carriage return
// and line feed act without drawing. Backspace stops at column 0 instead of going up a row.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Teletype,
    testing::Values(TeletypeCase{"bell", 3, 5, 0x07, 3, 5, '.', 1},
                    TeletypeCase{"backspace", 3, 5, 0x08, 3, 4, '.', 0},
                    TeletypeCase{"backspace_at_column_0", 3, 0, 0x08, 3, 0, '.', 0},
                    TeletypeCase{"carriage_return", 3, 5, 0x0D, 3, 0, '.', 0},
                    TeletypeCase{"line_feed", 3, 5, 0x0A, 4, 5, '.', 0},
                    TeletypeCase{"letter", 3, 5, 'A', 3, 6, 'A', 0},
                    TeletypeCase{"tab_is_a_glyph", 3, 5, 0x09, 3, 6, 0x09, 0},
                    TeletypeCase{"nul_is_a_glyph", 3, 5, 0x00, 3, 6, 0x00, 0},
                    TeletypeCase{"marker_byte", 3, 5, 0x01, 3, 6, 0x01, 0},
                    TeletypeCase{"wraps_at_column_79", 3, 79, 'A', 4, 0, 'A', 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The attribute in column 0 is the row's number, so attributes show the scroll as well as the
// letters do.
class TeletypeAtBottom : public testing::Test {
 protected:
  // Row r holds the letter 'a' + r, so a scroll shows as each row moving up.
  void SetUp() override {
    for (int row = 0; row < TextScreen::kRows; ++row) {
      screen.set_cursor_position(uint8_t(row), 0);
      screen.write_char_attr(uint8_t('a' + row), uint8_t(row));
    }
  }
  // The caller must first have put 'Z' in the last cell of text memory. After one scroll row 0
  // holds 'b' with attribute 1, and so on to row 23, which holds what was in row 24.
  void expect_scrolled_once(uint8_t new_row_attr) {
    for (int row = 0; row < TextScreen::kRows - 1; ++row) {
      EXPECT_EQ(screen.char_at(row, 0), 'a' + row + 1) << row;
      EXPECT_EQ(screen.attr_at(row, 0), row + 1) << row;
    }
    // Starts at column 1; the line feed test checks column 0 of the new row itself.
    for (int column = 1; column < TextScreen::kColumns; ++column) {
      EXPECT_EQ(screen.char_at(24, column), 0x20) << column;
      EXPECT_EQ(screen.attr_at(24, column), new_row_attr) << column;
    }
    EXPECT_EQ(screen.memory()[kTextCells * 2 - 2], 'Z');  // cells past 1999 never scroll
  }
  TextScreen screen;
};

TEST_F(TeletypeAtBottom, LineFeedScrollsWithTheAttributeUnderTheCursor) {
  screen.memory()[kTextCells * 2 - 2] = 'Z';
  screen.set_cursor_position(24, 7);
  // Only this cell has 5Ah: column 0 of the row has 24 and the others 07h. A new row full of 5Ah
  // can therefore only have taken it from under the cursor.
  screen.write_char_attr('x', 0x5A);
  screen.teletype(0x0A);
  expect_scrolled_once(0x5A);
  EXPECT_EQ(screen.char_at(24, 0), 0x20);
  EXPECT_EQ(screen.cursor().row, 24);
  EXPECT_EQ(screen.cursor().column, 7);
}

TEST_F(TeletypeAtBottom, WrapPastTheLastCellScrolls) {
  screen.memory()[kTextCells * 2 - 2] = 'Z';
  screen.set_cursor_position(24, 79);
  screen.teletype('!');
  expect_scrolled_once(24);  // the fill comes from the cell at 24,0 where the cursor lands
  // The byte was written in row 24 before the scroll, so it has moved up one row with the rest.
  EXPECT_EQ(screen.char_at(23, 79), '!');
  EXPECT_EQ(screen.cursor().row, 24);
  EXPECT_EQ(screen.cursor().column, 0);
}

TEST(TextScreen, TeletypeStoresTheBytesAsGiven) {
  TextScreen screen;
  screen.set_cursor_position(2, 0);
  for (uint8_t byte : {uint8_t('H'), uint8_t(0xB0), uint8_t('i')}) screen.teletype(byte);
  std::string row;
  for (int column = 0; column < TextScreen::kColumns; ++column)
    row += char(screen.char_at(2, column));
  // B0h must come back unchanged, not converted to another character set. Three bytes and 77
  // spaces make the 80 columns.
  EXPECT_EQ(row, "H\xB0i" + std::string(77, ' '));
}

// Which read has the bit set is left open; only the alternation counts. It lets a loop waiting for
// either state of the bit end within two reads.
TEST(TextScreen, RetraceBitComesUpOnEveryOtherRead) {
  TextScreen screen;
  const uint8_t first = screen.read_status_port() & kRetraceBit;
  const uint8_t second = screen.read_status_port() & kRetraceBit;
  const uint8_t third = screen.read_status_port() & kRetraceBit;
  EXPECT_NE(first, second);
  EXPECT_EQ(first, third);
  EXPECT_EQ(screen.status_port_reads(), 3);
}

TEST(TextScreen, ModeControl09hGivesBrightBackgrounds) {
  TextScreen screen;
  // The screen starts with 29h; 09h is the same without bit 5, the blink bit, so the attribute's
  // top bit then means a bright background.
  screen.write_mode_control(0x09);
  EXPECT_TRUE(screen.bright_backgrounds());
}

}  // namespace
}  // namespace docwrap

// The PC model under both host PCs, seen through ScriptedPc.
#include "model/pc_model.h"

#include <gtest/gtest.h>

#include "scripted/scripted_pc.h"

namespace docwrap {
namespace {

using Adapter = TextScreen::Adapter;

// Each call goes in through the PC and is checked on its screen, so both must work on the same
// cells and cursor. The character lands at 2,3 because the cursor was put there first.
TEST(PcModel, BiosCallsReachTheScreen) {
  ScriptedPc pc;
  pc.set_cursor_position(2, 3);
  pc.write_char_attr('A', 0x1E);
  pc.set_cursor_shape(0x20, 0x00);
  pc.set_border_colour(4);
  EXPECT_EQ(pc.screen().char_at(2, 3), 'A');
  EXPECT_EQ(pc.screen().attr_at(2, 3), 0x1E);
  const CursorInfo cursor = pc.read_cursor();
  EXPECT_EQ(cursor.row, 2);
  EXPECT_EQ(cursor.column, 3);
  EXPECT_EQ(cursor.start_line, 0x20);
  EXPECT_EQ(pc.screen().border_colour(), 4);
  // The window's corners are inclusive, so 0,0 to 24,79 is the whole screen; the call blanks it
  // and gives it the new attribute.
  pc.scroll_window_up(0, 0, 24, 79, 0x70);
  EXPECT_EQ(pc.screen().char_at(2, 3), 0x20);
  EXPECT_EQ(pc.screen().attr_at(2, 3), 0x70);
}

// One write to a segment, and whether it should show on the screen of that adapter.
struct SegmentCase {
  Adapter adapter;
  uint16_t segment;
  bool is_screen;
};

class TextMemory : public testing::TestWithParam<SegmentCase> {};

TEST_P(TextMemory, IsTheScreenOnlyAtTheAdaptersSegment) {
  const SegmentCase& c = GetParam();
  ScriptedPc pc(c.adapter);
  // Cells are numbered row by row, so 1 * 80 + 2 is cell 82, seen on the screen at row 1, column
  // 2.
  pc.write_cell(c.segment, 1 * 80 + 2, Cell{'Q', 0x1F});
  pc.write_cell(c.segment, kTextCells - 1, Cell{'Z', 0x4E});  // the last of the 8192 cells too
  EXPECT_EQ(pc.screen().char_at(1, 2) == 'Q', c.is_screen);
  // A cell is its character byte, then its attribute byte, so the last byte of text memory is the
  // attribute of the last cell.
  EXPECT_EQ(pc.screen().memory()[kTextCells * 2 - 1] == 0x4E, c.is_screen);
  // Holds for all four cases: what is written to the segment that is not the screen can still be
  // read back from there.
  EXPECT_EQ(pc.read_cell(c.segment, kTextCells - 1).attr, 0x4E);
}

INSTANTIATE_TEST_SUITE_P(Segments, TextMemory,
                         testing::Values(SegmentCase{Adapter::colour, 0xB800, true},
                                         SegmentCase{Adapter::colour, 0xB000, false},
                                         SegmentCase{Adapter::mono, 0xB000, true},
                                         SegmentCase{Adapter::mono, 0xB800, false}));

// Two reads are listed because the colour status port changes between one read and the next, 00h
// then 09h, while an open bus gives FFh both times.
struct PortCase {
  const char* name;
  Adapter adapter;
  uint16_t port;
  uint8_t first_read, second_read;
  bool takes_mode_control;
};

class AdapterPorts : public testing::TestWithParam<PortCase> {};

// A monochrome adapter has neither colour port: 3DAh reads as an open bus, so a
// retrace wait ends at once, and a write to 3D8h goes nowhere.
TEST_P(AdapterPorts, AnswerOnlyOnTheColourAdapter) {
  const PortCase& c = GetParam();
  ScriptedPc pc(c.adapter);
  EXPECT_EQ(pc.in_port(c.port), c.first_read);
  EXPECT_EQ(pc.in_port(c.port), c.second_read);
  // This write goes to the mode control port whatever port the case reads, so its outcome depends
  // on the adapter alone.
  pc.out_port(kModeControlPort, 0x09);
  EXPECT_EQ(pc.screen().mode_control() == 0x09, c.takes_mode_control);
  EXPECT_EQ(pc.port_3d8_writes(), c.takes_mode_control ? 1 : 0);
}

// The last argument turns the case's name into part of the test's name; googletest needs it unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ports, AdapterPorts,
    testing::Values(PortCase{"colour_status", Adapter::colour, kStatusPort, 0x00, 0x09, true},
                    PortCase{"colour_other", Adapter::colour, 0x3BA, 0xFF, 0xFF, true},
                    PortCase{"mono_status", Adapter::mono, kStatusPort, 0xFF, 0xFF, false},
                    PortCase{"mono_own_status", Adapter::mono, 0x3BA, 0xFF, 0xFF, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A press and a move come first so that the zeros after the reset show the counters were cleared,
// not that they had never been used.
TEST(PcModel, MouseResetTellsWhetherADriverIsInstalledAndClearsTheCounters) {
  ScriptedPc pc;
  pc.mouse().press(0);
  pc.mouse().move(0, 40);
  EXPECT_EQ(pc.mouse_reset(), 0xFFFF);
  EXPECT_EQ(pc.mouse_button_press(0).presses, 0);
  EXPECT_EQ(pc.mouse_motion().vertical, 0);
  pc.set_mouse_installed(false);
  EXPECT_EQ(pc.mouse_reset(), 0);
}

}  // namespace
}  // namespace docwrap

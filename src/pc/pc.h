// The seam between the viewer and the PC it runs on: one member per video BIOS,
// adapter port, DOS and mouse-driver service that the viewer uses. Each returns
// exactly what the PC would. Included by the viewer core, so it includes only
// <cstdint>. Also the PC's facts that both halves need: segments, ports, handles.
#pragma once

#include <cstdint>

namespace docwrap {

// Text memory of the two adapters (segment values as the viewer computes them).
inline constexpr uint16_t kColourSegment = 0xB800;
inline constexpr uint16_t kMonoSegment = 0xB000;
inline constexpr uint16_t kTextCells = 8192;
// The 80x25 text screen: cells 0..1999 of text memory, row by row.
inline constexpr uint16_t kScreenColumns = 80;
inline constexpr uint16_t kScreenRows = 25;
// The status line is the last row; the page is the rows above it.
inline constexpr uint8_t kStatusRow = kScreenRows - 1;
inline constexpr uint16_t kPageLines = kStatusRow;
inline constexpr uint16_t kStatusPort = 0x3DA;       // bit 3: vertical retrace
inline constexpr uint16_t kModeControlPort = 0x3D8;  // 09h: 80x25 text, bright backgrounds
inline constexpr uint8_t kRetraceBit = 0x08;
// int 11h: bits 4-5 are the video mode at start, 3 for the monochrome adapter's 80x25.
inline constexpr bool is_mono_equipment(uint16_t equipment) {
  return ((equipment >> 4) & 0x03) == 0x03;
}

// DOS handles the viewer writes to.
inline constexpr uint16_t kStdoutHandle = 1;
inline constexpr uint16_t kPrinterHandle = 4;

// Byte 07h written to the console sounds the bell.
inline constexpr uint8_t kBell = 0x07;
// Mouse 00h answers this when a driver is installed.
inline constexpr uint16_t kMouseDriverInstalled = 0xFFFF;
// The exit code after a failed write to the printer or the clone file; every other
// way out of the viewer ends with 0.
inline constexpr uint8_t kWriteErrorExitCode = 1;

// A real-mode segment: what one 16-bit offset reaches.
inline constexpr uint32_t kSegmentBytes = 0x10000;

// The 256-byte program prefix: the command tail's count byte, then its text ended by CR.
inline constexpr uint16_t kProgramPrefixSize = 256;
inline constexpr uint16_t kTailCountAt = 0x80;
inline constexpr uint16_t kTailTextAt = 0x81;

// The largest image a segment holds behind the program prefix, as DOS loads one.
inline constexpr uint32_t kSegmentImageBytes = kSegmentBytes - kProgramPrefixSize;

// One cell of text memory: a CP437 character and its PC attribute.
struct Cell {
  uint8_t ch;
  uint8_t attr;
};

// Video BIOS 03h: the cursor's position and shape (scan lines).
struct CursorInfo {
  uint8_t row;
  uint8_t column;
  uint8_t start_line;
  uint8_t end_line;
};

// DOS 3Ch: a handle, or failure (carry set).
struct CreateResult {
  bool ok;
  uint16_t handle;
};

// DOS 40h: failure (carry set), or the number of bytes actually written.
struct WriteResult {
  bool ok;
  uint16_t written;
};

// Mouse 05h: buttons down now (bit 0 left, bit 1 right) and presses since the last query.
struct MousePressInfo {
  uint16_t buttons_down;
  uint16_t presses;
};

// Mouse 0Bh: mickeys moved since the last query; positive is right and down.
struct MouseMotion {
  int16_t horizontal;
  int16_t vertical;
};

class Pc {
 public:
  // Video BIOS (int 10h), display page 0.
  virtual void set_cursor_shape(uint8_t start_line, uint8_t end_line) = 0;  // 01h
  virtual void set_cursor_position(uint8_t row, uint8_t column) = 0;        // 02h
  virtual CursorInfo read_cursor() = 0;                                     // 03h
  // 06h with 0 lines: every cell of the window becomes a blank with attr.
  virtual void scroll_window_up(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                                uint8_t attr) = 0;
  virtual void write_char_attr(uint8_t ch, uint8_t attr) = 0;  // 09h, count 1, cursor stays
  virtual void write_char(uint8_t ch) = 0;                     // 0Ah, count 1, attribute stays
  virtual void set_border_colour(uint8_t colour) = 0;          // 0Bh/00h
  // 12h/10h: returns BX, unchanged when no EGA-class adapter answers.
  virtual uint16_t ega_information(uint16_t preset) = 0;
  virtual uint16_t equipment_list() = 0;  // int 11h

  // Text memory: cells 0..8191 at the segment (B800h or B000h), and the adapter's ports.
  virtual Cell read_cell(uint16_t segment, uint16_t cell) = 0;
  virtual void write_cell(uint16_t segment, uint16_t cell, Cell value) = 0;
  // count cells from cell on all become value, as one REP STOSW would write them.
  virtual void fill_cells(uint16_t segment, uint16_t cell, uint16_t count, Cell value) = 0;
  // count cells from cell become cells[0..count-1], as one REP MOVSW would copy them.
  virtual void write_cells(uint16_t segment, uint16_t cell, uint16_t count, const Cell* cells) = 0;
  virtual uint8_t in_port(uint16_t port) = 0;
  virtual void out_port(uint16_t port, uint8_t value) = 0;

  // DOS (int 21h).
  virtual void char_output(uint8_t byte) = 0;              // 02h, to standard output
  virtual uint8_t direct_char_input() = 0;                 // 07h: waits, no echo, no break check
  virtual uint8_t char_input() = 0;                        // 08h: waits, no echo, break check
  virtual uint8_t input_status() = 0;                      // 0Bh: FFh if a byte waits; never waits
  virtual CreateResult create_file(const char* name) = 0;  // 3Ch, normal attributes
  virtual bool close_handle(uint16_t handle) = 0;          // 3Eh; false: it failed
  virtual WriteResult write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) = 0;
  [[noreturn]] virtual void end_program(uint8_t exit_code) = 0;  // 4Ch
  // The 256-byte program prefix; the command tail's count byte is at 80h.
  virtual const uint8_t* program_prefix() = 0;

  // Mouse driver (int 33h).
  virtual uint16_t mouse_reset() = 0;  // 00h: FFFFh when a driver is installed
  virtual MousePressInfo mouse_button_press(uint16_t button) = 0;  // 05h: 0 left, 1 right
  virtual MouseMotion mouse_motion() = 0;                          // 0Bh

 protected:
  ~Pc() = default;
};

}  // namespace docwrap

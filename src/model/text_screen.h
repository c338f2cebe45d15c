// A colour or monochrome PC text adapter: 8192 cells of a CP437 byte and an
// attribute, the cursor, the BIOS window clear and teletype, the border colour,
// the mode-control register and the retrace bit. Only cells 0..1999 are shown.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace docwrap {

class TextScreen {
 public:
  enum class Adapter { colour, mono };

  static constexpr int kRows = kScreenRows;
  static constexpr int kColumns = kScreenColumns;
  static constexpr int kVisibleCells = kRows * kColumns;

  explicit TextScreen(Adapter adapter = Adapter::colour);

  Adapter adapter() const { return adapter_; }
  // B800h for colour, B000h for mono.
  uint16_t segment() const { return adapter_ == Adapter::colour ? kColourSegment : kMonoSegment; }

  // 8192 cells, each a character byte then an attribute byte, from cell 0.
  uint8_t* memory() { return cells_; }
  const uint8_t* memory() const { return cells_; }
  // Cell n of text memory; past 8191 the adapter's 16 KB repeat, as on the hardware.
  Cell cell(uint16_t index) const {
    const uint16_t at = (index % kTextCells) * 2u;
    return Cell{cells_[at], cells_[at + 1]};
  }
  void set_cell(uint16_t index, Cell value) {
    const uint16_t at = (index % kTextCells) * 2u;
    cells_[at] = value.ch;
    cells_[at + 1] = value.attr;
  }
  // In runs up to the end of text memory, where it repeats. A run's first cell is
  // copied behind itself, then the two, then the four: a few copies, not a store a cell.
  void fill_cells(uint16_t first, uint16_t count, Cell value) {
    uint32_t at = first % kTextCells;
    for (uint32_t left = count; left > 0; at = 0) {
      const uint32_t run = left < kTextCells - at ? left : kTextCells - at;
      uint8_t* cells = cells_ + at * 2;
      cells[0] = value.ch;
      cells[1] = value.attr;
      for (uint32_t done = 1; done < run; done *= 2) {
        const uint32_t more = done < run - done ? done : run - done;
        __builtin_memcpy(cells + done * 2, cells, more * 2);
      }
      left -= run;
    }
  }
  // Cells as text memory holds them, a character then its attribute, so one copy a run.
  void write_cells(uint16_t first, uint16_t count, const Cell* values) {
    static_assert(sizeof(Cell) == 2);
    uint32_t at = first % kTextCells;
    for (uint32_t left = count; left > 0; at = 0) {
      const uint32_t run = left < kTextCells - at ? left : kTextCells - at;
      __builtin_memcpy(cells_ + at * 2, values, run * 2);
      values += run;
      left -= run;
    }
  }
  uint8_t char_at(int row, int column) const { return cells_[(row * kColumns + column) * 2]; }
  uint8_t attr_at(int row, int column) const { return cells_[(row * kColumns + column) * 2 + 1]; }

  // Cursor: position on page 0 and shape; a start line with bit 5 set (20h) hides it.
  CursorInfo cursor() const { return cursor_; }
  bool cursor_hidden() const { return (cursor_.start_line & 0x20) != 0; }
  void set_cursor_position(uint8_t row, uint8_t column);
  void set_cursor_shape(uint8_t start_line, uint8_t end_line);

  // BIOS services on the visible screen.
  void scroll_window_up(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right, uint8_t attr);
  void write_char_attr(uint8_t ch, uint8_t attr);
  void write_char(uint8_t ch);
  // Teletype: BEL rings, BS moves left, CR to column 0, LF down (scrolling at the
  // bottom), other bytes written at the cursor keeping the cell's attribute, wrap at 80.
  void teletype(uint8_t byte);
  int bells() const { return bells_; }

  uint8_t border_colour() const { return border_; }
  void set_border_colour(uint8_t colour) { border_ = colour & 0x0F; }

  // Port 3D8h: bit 5 clear (as after 09h) turns attribute bit 7 into a bright background.
  uint8_t mode_control() const { return mode_control_; }
  void write_mode_control(uint8_t value) { mode_control_ = value; }
  bool bright_backgrounds() const { return (mode_control_ & 0x20) == 0; }

  // Port 3DAh: the retrace bit is set on every other read.
  uint8_t read_status_port();
  int status_port_reads() const { return status_reads_; }

  // BIOS answers for this adapter.
  uint16_t ega_information(uint16_t preset) const;  // high byte 0 colour, 1 mono
  uint16_t equipment_list() const;                  // bits 4-5: 2 colour 80x25, 3 mono

 private:
  void put_teletype_char(uint8_t ch);
  void line_feed();

  Adapter adapter_;
  uint8_t cells_[kTextCells * 2];
  CursorInfo cursor_;
  int bells_ = 0;
  uint8_t border_ = 0;
  uint8_t mode_control_ = 0x29;  // 80x25 text, video on, blink on: the BIOS's setting
  int status_reads_ = 0;
};

}  // namespace docwrap

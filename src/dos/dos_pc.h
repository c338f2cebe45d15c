// DosPc: the `Pc` of a real PC under DOS: the video BIOS (int 10h), the
// equipment list (int 11h), DOS (int 21h), the mouse driver (int 33h), the
// adapter's ports, and text memory reached through GS. The viewer runs in a
// segment of its own, so the program prefix is copied in from the document's
// segment (FS) when the DosPc is made.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace docwrap {

class DosPc : public Pc {
 public:
  DosPc();

  void set_cursor_shape(uint8_t start_line, uint8_t end_line) override;
  void set_cursor_position(uint8_t row, uint8_t column) override;
  CursorInfo read_cursor() override;
  void scroll_window_up(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                        uint8_t attr) override;
  void write_char_attr(uint8_t ch, uint8_t attr) override;
  void write_char(uint8_t ch) override;
  void set_border_colour(uint8_t colour) override;
  uint16_t ega_information(uint16_t preset) override;
  uint16_t equipment_list() override;
  Cell read_cell(uint16_t segment, uint16_t cell) override;
  void write_cell(uint16_t segment, uint16_t cell, Cell value) override;
  void fill_cells(uint16_t segment, uint16_t cell, uint16_t count, Cell value) override;
  void write_cells(uint16_t segment, uint16_t cell, uint16_t count, const Cell* cells) override;
  uint8_t in_port(uint16_t port) override;
  void out_port(uint16_t port, uint8_t value) override;
  void char_output(uint8_t byte) override;
  uint8_t direct_char_input() override;
  uint8_t char_input() override;
  uint8_t input_status() override;
  CreateResult create_file(const char* name) override;
  bool close_handle(uint16_t handle) override;
  WriteResult write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) override;
  [[noreturn]] void end_program(uint8_t exit_code) override;
  const uint8_t* program_prefix() override { return prefix_; }
  uint16_t mouse_reset() override;
  MousePressInfo mouse_button_press(uint16_t button) override;
  MouseMotion mouse_motion() override;

 private:
  void put_console_byte(uint8_t byte);
  void teletype(uint8_t byte);
  WriteResult dos_write(uint16_t handle, const uint8_t* bytes, uint16_t count);

  uint8_t prefix_[kProgramPrefixSize];
  // Standard output is the console: ESC and TAB are written as glyphs and LF as
  // the teletype moves, as the PC models show them, never left to the console to
  // act on (an escape sequence could clear the screen or, under ANSI.SYS,
  // reassign keys); to a file or a pipe every byte goes out exact.
  bool stdout_is_console_ = false;
};

}  // namespace docwrap

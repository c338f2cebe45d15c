// The PC that every PC but DosPc (a real one) models: the text adapter (TextScreen),
// the BIOS and port answers for it, the mouse driver and the program prefix.
// TerminalPc, ScriptedPc, WebPc and ConsolePc derive from it and add only their input
// and output: the DOS keyboard, console, handle and file services and the program's end.
// Freestanding, as all of model/: the browser PC is built on it too.
#pragma once

#include <cstdint>

#include "model/mouse_driver.h"
#include "model/text_screen.h"
#include "pc/pc.h"

namespace docwrap {

class PcModel : public Pc {
 public:
  explicit PcModel(TextScreen::Adapter adapter);

  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }
  MouseDriver& mouse() { return mouse_; }
  // Writes the adapter took on its mode-control port.
  int port_3d8_writes() const { return mode_writes_; }

  // Without a driver, mouse 00h answers 0 and nothing feeds the driver.
  void set_mouse_installed(bool installed) { mouse_installed_ = installed; }
  bool mouse_installed() const { return mouse_installed_; }
  // The command tail as DOS stores it in the program prefix: text from 81h (usually
  // starting with a blank), up to its NUL. Empty until set.
  void set_command_tail(const char* tail);

  // --- Pc: video BIOS, text memory, ports, program prefix, mouse driver.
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
  const uint8_t* program_prefix() override { return prefix_; }
  uint16_t mouse_reset() override;
  MousePressInfo mouse_button_press(uint16_t button) override;
  MouseMotion mouse_motion() override;

 protected:
  ~PcModel() = default;
  // Counts every change to what the screen shows, the cursor's shape included, so
  // that a PC paints only when there is something new.
  uint32_t screen_changes() const { return changes_; }
  // The screen has been written (not only the cursor's shape set) since the start.
  bool screen_written() const { return written_; }
  // For a change made on screen() directly, such as the console's teletype.
  void note_screen_change() { ++changes_; }

 private:
  void note_write() {
    ++changes_;
    written_ = true;
  }

  uint8_t prefix_[kProgramPrefixSize] = {};
  TextScreen screen_;
  TextScreen elsewhere_;  // text memory of the adapter that is not there
  MouseDriver mouse_;
  bool mouse_installed_ = true;
  uint32_t changes_ = 0;
  bool written_ = false;
  int mode_writes_ = 0;
};

}  // namespace docwrap

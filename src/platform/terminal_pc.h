// The PC the viewer runs on in a Unix terminal: a TextScreen shown with
// ncursesw on the controlling terminal, keys and mouse reports from the
// terminal (or raw DOS key bytes from a redirected standard input), handle 1 to
// the screen's teletype or the real standard output, handle 4 to the printer
// setting, files through POSIX calls. The terminal is taken over at the first
// screen write and given back on every way out, SIGTERM, SIGHUP and the break
// key included.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "pc/pc.h"
#include "platform/key_input.h"
#include "platform/mouse_driver.h"
#include "platform/printer.h"
#include "platform/terminal_display.h"
#include "platform/text_screen.h"

namespace docwrap {

struct TerminalSettings {
  TextScreen::Adapter adapter = TextScreen::Adapter::colour;
  bool mouse = true;
  std::string printer;  // as printer_setting() gives it
};

// DOCWRAP_ADAPTER=mono, DOCWRAP_MOUSE=off and DOCWRAP_PRINTER from the environment.
TerminalSettings settings_from_environment();

class TerminalPc final : public Pc {
 public:
  explicit TerminalPc(const TerminalSettings& settings);
  ~TerminalPc();

  // The 256-byte program prefix; its command tail is at 80h.
  void set_program_prefix(const uint8_t (&prefix)[256]);
  const TextScreen& screen() const { return screen_; }

  // --- Pc.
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
  void take_over();
  void start_input();
  // Signals, resizes and the screen brought up to date; the printer job ended.
  void attend();
  uint8_t wait_for_byte(bool break_check);
  void check_break();
  WriteResult write_stdout(const uint8_t* bytes, uint16_t count);
  WriteResult write_printer(const uint8_t* bytes, uint16_t count);
  // Ends the printer job; a printer command that failed ends the program.
  void end_print_job();
  // Keeps what failed and where, with the system's reason, for the line on stderr.
  void note_failure(const std::string& what, int error);
  void note_short_write(const std::string& what, WriteResult result, uint16_t count, int error);
  [[noreturn]] void finish(int exit_code);
  [[noreturn]] void fail(const std::string& message);

  TerminalSettings settings_;
  TextScreen screen_;
  MouseDriver mouse_;
  Printer printer_;
  TerminalDisplay display_;
  std::unique_ptr<KeyInput> keys_;

  int tty_fd_ = -1;      // /dev/tty, opened by us
  int display_fd_ = -1;  // where the screen is shown, -1 for none
  bool stdout_is_terminal_ = false;
  bool taken_over_ = false;
  bool mouse_usable_ = false;
  TerminalDisplay::Capabilities caps_ = {false, false};

  uint8_t prefix_[256] = {};
  TextScreen elsewhere_;  // text memory of the adapter that is not there
  struct OpenFile {
    int fd;
    std::string name;
  };
  std::map<uint16_t, OpenFile> files_;  // by DOS handle
  uint16_t next_handle_ = 5;
  // The restored terminal hides the screen, so a failed end is told on stderr:
  // what failed, or else the last text the viewer wrote.
  std::string failure_;
  std::string last_words_;
};

}  // namespace docwrap

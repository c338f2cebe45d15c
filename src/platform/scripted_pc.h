// A PC for tests: a TextScreen fed from a script of keys (DOS bytes), mouse
// presses and motion, recording standard output, printer bytes, created files,
// the bell and the exit code. end_program throws ProgramEnded; when the script
// has run out and the mouse has nothing left to report, the next wait for input
// throws ScriptEnded, as a break key would end the run.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "pc/pc.h"
#include "platform/text_screen.h"

namespace docwrap {

struct ProgramEnded {
  uint8_t exit_code;
};
struct ScriptEnded {};

class ScriptedPc final : public Pc {
 public:
  explicit ScriptedPc(TextScreen::Adapter adapter = TextScreen::Adapter::colour);

  // --- The script. Key bytes are read in order; each mouse item is applied to
  // the driver at one input-status poll (or while a key read skips past it).
  ScriptedPc& key(uint8_t byte);             // one character byte
  ScriptedPc& keys(std::string_view bytes);  // several character bytes
  ScriptedPc& extended(uint8_t scan_code);   // 00h, then the scan code
  ScriptedPc& mouse_press(int button);       // 0 left, 1 right: counts a press, button down
  ScriptedPc& mouse_release(int button);
  ScriptedPc& mouse_click(int button);     // press and release within one poll
  ScriptedPc& mouse_move(int dx, int dy);  // mickeys, in one poll
  ScriptedPc& idle_poll();                 // one poll in which nothing happens

  // --- Set-up.
  void set_mouse_installed(bool installed) { mouse_installed_ = installed; }
  // Command tail as DOS stores it: text from 81h (usually starting with a blank).
  void set_command_tail(std::string_view tail);
  // false: handle 1 goes only to the record, as when standard output is redirected.
  void set_stdout_is_console(bool console) { stdout_console_ = console; }
  void set_cursor_shape_at_start(uint8_t start_line, uint8_t end_line);
  // Fault injection for DOS writes and creates.
  void fail_writes_to(uint16_t handle) { failing_handle_ = handle; }
  void short_writes_to(uint16_t handle) { short_handle_ = handle; }
  void fail_creates() { fail_creates_ = true; }
  void fail_closes() { fail_closes_ = true; }

  // --- Records.
  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }
  const std::string& stdout_bytes() const { return stdout_; }
  const std::string& printer_bytes() const { return printer_; }
  const std::map<std::string, std::string>& files() const { return files_; }
  int bells() const { return bells_; }
  int port_3d8_writes() const { return mode_writes_; }
  bool script_empty() const { return script_.empty(); }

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
  struct Item {
    enum Kind { key_byte, press, release, click, move, idle } kind;
    int a = 0;
    int b = 0;
  };
  void apply_mouse(const Item& item);
  bool mouse_has_news() const;
  uint8_t next_key_byte();  // applies mouse items in front; ScriptEnded when none left
  void to_stdout(uint8_t byte);

  TextScreen screen_;
  std::deque<Item> script_;
  uint8_t prefix_[256] = {};
  TextScreen elsewhere_;  // text memory of the adapter that is not there
  bool mouse_installed_ = true;
  bool stdout_console_ = true;
  uint16_t failing_handle_ = 0xFFFF;
  uint16_t short_handle_ = 0xFFFF;
  bool fail_creates_ = false;
  bool fail_closes_ = false;

  // The mouse driver's counters.
  uint16_t buttons_down_ = 0;
  uint16_t presses_[2] = {0, 0};
  int32_t motion_x_ = 0;
  int32_t motion_y_ = 0;

  std::string stdout_;
  std::string printer_;
  std::map<std::string, std::string> files_;
  std::map<uint16_t, std::string> open_files_;  // handle -> name
  uint16_t next_handle_ = 5;
  int bells_ = 0;
  int mode_writes_ = 0;
  int unread_polls_ = 0;
};

}  // namespace docwrap

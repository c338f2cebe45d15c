// A PC for tests: the PC model fed from a script of keys (DOS bytes), mouse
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

#include "model/pc_model.h"

namespace docwrap {

struct ProgramEnded {
  uint8_t exit_code;
};
struct ScriptEnded {};

class ScriptedPc final : public PcModel {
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
  // false: handle 1 goes only to the record, as when standard output is redirected.
  void set_stdout_is_console(bool console) { stdout_console_ = console; }
  void set_cursor_shape_at_start(uint8_t start_line, uint8_t end_line);
  // Fault injection for DOS writes and creates.
  void fail_writes_to(uint16_t handle) { failing_handle_ = handle; }
  void short_writes_to(uint16_t handle) { short_handle_ = handle; }
  void fail_creates() { fail_creates_ = true; }
  void fail_closes() { fail_closes_ = true; }

  // --- Records.
  const std::string& stdout_bytes() const { return stdout_; }
  const std::string& printer_bytes() const { return printer_; }
  const std::map<std::string, std::string>& files() const { return files_; }
  int bells() const { return bells_; }
  bool script_empty() const { return script_.empty(); }

  // --- Pc: the DOS services.
  void char_output(uint8_t byte) override;
  uint8_t direct_char_input() override;
  uint8_t char_input() override;
  uint8_t input_status() override;
  CreateResult create_file(const char* name) override;
  bool close_handle(uint16_t handle) override;
  WriteResult write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) override;
  [[noreturn]] void end_program(uint8_t exit_code) override;

 private:
  struct Item {
    enum Kind { key_byte, press, release, click, move, idle } kind;
    int a = 0;
    int b = 0;
  };
  void apply_mouse(const Item& item);
  uint8_t next_key_byte();  // applies mouse items in front; ScriptEnded when none left
  void to_stdout(uint8_t byte);

  std::deque<Item> script_;
  bool stdout_console_ = true;
  uint16_t failing_handle_ = 0xFFFF;
  uint16_t short_handle_ = 0xFFFF;
  bool fail_creates_ = false;
  bool fail_closes_ = false;

  std::string stdout_;
  std::string printer_;
  std::map<std::string, std::string> files_;
  std::map<uint16_t, std::string> open_files_;  // handle -> name
  uint16_t next_handle_ = 5;
  int bells_ = 0;
  int unread_polls_ = 0;
};

}  // namespace docwrap

// The PC the viewer runs on in a Windows console: the PC model's screen shown in
// a screen buffer of its own (ConsoleDisplay), keys and mouse events from the
// console (ConsoleInput), handle 1 to the screen's teletype or the real standard
// output, handle 4 to DOCWRAP_PRINTER, files in the current folder. The console is
// taken at the first wait for a key and the first screen write, and given back on
// every way out: the end, Ctrl-C, Ctrl-Break and the console window's close.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "model/pc_model.h"
#include "model/text_screen.h"
#include "windows/console_display.h"
#include "windows/console_input.h"
#include "windows/console_printer.h"

namespace docwrap {

struct ConsoleSettings {
  TextScreen::Adapter adapter = TextScreen::Adapter::colour;
  bool mouse = true;
  std::wstring printer;          // DOCWRAP_PRINTER: a path, a device or |command; "" none
  std::string name = "docwrap";  // what starts each line on stderr
};

// DOCWRAP_ADAPTER=mono, DOCWRAP_MOUSE=off and DOCWRAP_PRINTER from the environment.
ConsoleSettings console_settings_from_environment();

class ConsolePc final : public PcModel {
 public:
  explicit ConsolePc(const ConsoleSettings& settings);
  ~ConsolePc();
  ConsolePc(const ConsolePc&) = delete;
  ConsolePc& operator=(const ConsolePc&) = delete;

  // --- Pc: the DOS services.
  void char_output(uint8_t byte) override;
  uint8_t direct_char_input() override;
  uint8_t char_input() override;
  uint8_t input_status() override;
  CreateResult create_file(const char* name) override;
  bool close_handle(uint16_t handle) override;
  WriteResult write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) override;
  [[noreturn]] void end_program(uint8_t exit_code) override;

  // The console's control handler: the console given back and the process ended.
  [[noreturn]] void end_by_control(DWORD event);

 private:
  void take_keyboard();
  void take_screen();
  // Ends the print job and closes the files, then gives the console back. False
  // when the print job failed.
  bool give_back();
  void attend();
  uint8_t wait_for_byte(bool break_check);
  void check_break();
  [[noreturn]] void input_ended();
  void end_print_job();
  WriteResult write_stdout(const uint8_t* bytes, uint16_t count);
  bool keep_backup(const std::wstring& name, const std::string& what);
  void note_failure(std::string what);
  [[noreturn]] void finish(int exit_code);
  [[noreturn]] void fail(const std::string& message);

  std::string name_;
  ConsolePrinter printer_;
  ConsoleDisplay display_;
  ConsoleInput keys_;
  HANDLE stdout_ = INVALID_HANDLE_VALUE;
  bool stdout_is_console_ = false;
  bool paged_to_stdout_ = false;
  bool keyboard_taken_ = false;
  bool screen_taken_ = false;
  bool has_console_ = false;
  uint32_t painted_ = 0;
  bool paint_due_ = false;

  struct OpenFile {
    HANDLE file;
    std::string name;
  };
  std::map<uint16_t, OpenFile> files_;
  uint16_t next_handle_ = 5;
  std::string failure_;
  std::string last_words_;
};

}  // namespace docwrap

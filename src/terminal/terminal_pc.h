// The PC the viewer runs on in a Unix terminal: the PC model's screen shown
// from terminfo's strings on the controlling terminal, keys and mouse reports from the
// terminal (or raw DOS key bytes from a redirected standard input), handle 1 to
// the screen's teletype or the real standard output, handle 4 to the printer
// setting, files through POSIX calls. The terminal is taken over step by step
// (signals at the first write, the keyboard at the first wait for a key, the
// screen at the first screen write) and given back on every way out, SIGTERM,
// SIGHUP and the break key included.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "model/pc_model.h"
#include "model/text_screen.h"
#include "terminal/key_input.h"
#include "terminal/printer.h"
#include "terminal/terminal_display.h"

namespace docwrap {

struct TerminalSettings {
  TextScreen::Adapter adapter = TextScreen::Adapter::colour;
  bool mouse = true;
  bool resize = true;   // ask a terminal below 80x25 to grow
  std::string printer;  // as printer_setting() gives it
  // What starts each line on stderr: "docwrap view", or a program's own name.
  std::string name = "docwrap";
  // How a person runs this document again ("./notes", "docwrap view notes.img") and
  // the file docwrap view reads it from, for the advice where no terminal shows it.
  std::string command = "docwrap view FILE";
  std::string file = "FILE";
};

// DOCWRAP_ADAPTER=mono, DOCWRAP_MOUSE=off, DOCWRAP_RESIZE=off and DOCWRAP_PRINTER
// from the environment.
TerminalSettings settings_from_environment();

class TerminalPc final : public PcModel {
 public:
  explicit TerminalPc(const TerminalSettings& settings);
  ~TerminalPc();
  TerminalPc(const TerminalPc&) = delete;
  TerminalPc& operator=(const TerminalPc&) = delete;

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
  // How far the terminal is taken; each stage includes the ones before it.
  enum class Stage : uint8_t { none, signals, keyboard, screen };
  // Takes the steps up to the stage not taken yet: the signal handlers and mask;
  // raw mode, then the mouse tracking; the alternate screen.
  void take_over(Stage stage);
  // Ends the print job and closes the files, then undoes take_over step by step
  // in reverse. False when the print job failed.
  bool give_back();
  // Undoes the stages above kept, in reverse.
  void give_back_to(Stage kept);
  // Tells the crash handler what giving back the stages taken now sends.
  void prepare_crash_restore();
  // An ending signal has come: the program ends as that signal asks.
  void end_if_signalled();
  // Signals, suspension, resizes and repaints answered; the screen brought up to date.
  void attend();
  // Ctrl-Z or SIGTSTP: the terminal given back and the program stopped; once it
  // is continued, the terminal taken again and painted whole.
  void suspend();
  // A stop that was not ours (SIGSTOP) has ended: the terminal taken again.
  void resume();
  uint8_t wait_for_byte(bool break_check);
  // The keys have run out: the break key, unless there never was a terminal or a key.
  [[noreturn]] void input_ended();
  void check_break();
  int idle_wait_ms() const;
  WriteResult write_stdout(const uint8_t* bytes, uint16_t count);
  WriteResult write_printer(const uint8_t* bytes, uint16_t count);
  // The printer's wait: keys and signals stay live; Ctrl-C or ESC typed
  // meanwhile, or an ending signal, abandon the job.
  bool printer_may_wait(int fd, short events);
  // Ends the printer job; a job that failed or was abandoned ends the program.
  void end_print_job();
  // An existing regular file of the name is kept as NAME~ before it is replaced.
  bool keep_backup(const std::string& name, const std::string& what);
  // Keeps what failed and where, for the line on stderr; the only writer of failure_.
  void note_failure(std::string what);
  // The same with the system's reason.
  void note_failure(const std::string& what, int error);
  void note_short_write(const std::string& what, WriteResult result, uint16_t count, int error);
  [[noreturn]] void finish(int exit_code);
  [[noreturn]] void fail(const std::string& message);

  std::string name_;
  std::string command_;
  std::string file_;
  Printer printer_;
  TerminalDisplay display_;
  std::unique_ptr<KeyInput> keys_;

  int tty_fd_ = -1;      // /dev/tty, opened by us
  int display_fd_ = -1;  // where the screen is shown, -1 for none
  bool stdout_is_terminal_ = false;
  bool paged_to_stdout_ = false;  // text went to a standard output that is no terminal
  bool resize_ = true;
  bool size_signalled_ = false;  // SIGWINCH reaches us: the display is our controlling terminal
  Stage taken_ = Stage::none;
  uint32_t painted_ = 0;    // screen_changes() at the last paint
  bool paint_due_ = false;  // the terminal needs a paint whatever the model did
  int ended_by_ = 0;        // the ending signal that give_back() found
  TerminalDisplay::Capabilities caps_;

  struct OpenFile {
    int fd;
    std::string name;
  };
  std::map<uint16_t, OpenFile> files_;  // by DOS handle
  uint16_t next_handle_ = 5;
  // The restored terminal hides the screen, so a failed end is told on stderr:
  // what failed, or else the last text the viewer wrote.
  std::string failure_;
  std::string last_words_;  // as written; made terminal text only if the program ends with them
};

}  // namespace docwrap

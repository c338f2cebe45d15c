#include "terminal/terminal_pc.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "pc/cp437.h"
#include "pc/key_code.h"
#include "pc/utf8.h"
#include "terminal/file_mode.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_text.h"

namespace docwrap {

namespace {

constexpr int kBreakExitCode = 130;  // as a shell reports a program ended by Ctrl-C
constexpr int kSignalExitBase = 128;
constexpr int kSizeCheckMs = 250;  // how often to look for a size change that no SIGWINCH tells
constexpr uint16_t kStderrHandle = 2;

bool env_is(const char* name, std::string_view value) {
  const char* set = std::getenv(name);
  return set != nullptr && value == set;
}

// Console bytes as a Unix terminal shows them: controls the teletype acts on
// stay, every other byte becomes its CP437 glyph.
std::string as_terminal_text(const uint8_t* bytes, uint16_t count) {
  static constexpr std::string_view kControls = "\x07\x08\x09\x0A\x0D";
  std::string out;
  for (uint16_t i = 0; i < count; ++i) {
    uint8_t b = bytes[i];
    if (kControls.find(static_cast<char>(b)) != std::string_view::npos) {
      out += static_cast<char>(b);
    } else {
      out += encode_utf8(cp437_to_unicode(b));
    }
  }
  return out;
}

bool write_text(int fd, const std::string& text) {
  return write_fully(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size()) == text.size();
}

// A DOS write's result: it failed when nothing was written.
WriteResult dos_write(int fd, const uint8_t* bytes, uint16_t count) {
  const size_t done = write_fully(fd, bytes, count);
  return {done > 0 || count == 0, static_cast<uint16_t>(done)};
}

// A file is made only in the current directory: the document chose its name.
bool is_local_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

TerminalSettings settings_from_environment() {
  TerminalSettings settings;
  if (env_is("DOCWRAP_ADAPTER", "mono")) settings.adapter = TextScreen::Adapter::mono;
  settings.mouse = !env_is("DOCWRAP_MOUSE", "off");
  settings.resize = !env_is("DOCWRAP_RESIZE", "off");
  settings.printer = printer_setting(std::getenv("DOCWRAP_PRINTER"), std::getenv("PATH"));
  return settings;
}

TerminalPc::TerminalPc(const TerminalSettings& settings)
    : PcModel(settings.adapter),
      name_(settings.name),
      command_(settings.command),
      file_(settings.file),
      printer_(settings.printer,
               [this](int fd, short events) { return printer_may_wait(fd, events); }) {
  stdout_is_terminal_ = isatty(STDOUT_FILENO) != 0;
  resize_ = settings.resize;
  bool keys_from_terminal = isatty(STDIN_FILENO) != 0;
  tty_fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty_fd_ >= 0) {
    display_fd_ = tty_fd_;
  } else if (stdout_is_terminal_) {
    display_fd_ = STDOUT_FILENO;
  } else if (keys_from_terminal) {
    display_fd_ = STDIN_FILENO;
  }
  if (display_fd_ >= 0) caps_ = TerminalDisplay::probe(display_fd_);
  size_signalled_ = display_fd_ >= 0 && display_fd_ == tty_fd_;
  set_mouse_installed(settings.mouse && keys_from_terminal && caps_.mouse);
  // A terminal that terminfo does not know may show control sequences as text.
  // The terminal's own key sequences first; characters in the locale's charset.
  KeyDecoder decoder(caps_.keys, std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0
                                     ? KeyDecoder::Charset::utf8
                                     : KeyDecoder::Charset::locale);
  keys_ = std::make_unique<KeyInput>(STDIN_FILENO, keys_from_terminal,
                                     caps_.usable ? display_fd_ : -1, mouse(), std::move(decoder));
}

TerminalPc::~TerminalPc() {
  give_back();
  if (tty_fd_ >= 0) close(tty_fd_);
}

// --- Taking the terminal over and giving it back.

// Called on every key and write: nothing to do, and no restore to prepare again,
// once the stage is taken.
void TerminalPc::take_over(Stage stage) {
  if (stage <= taken_) return;
  if (taken_ < Stage::signals && stage >= Stage::signals) {
    // Also with no terminal: a reader gone from a pipe then fails a write, not the run.
    terminal_signals::install();
    taken_ = Stage::signals;
  }
  if (taken_ < Stage::keyboard && stage >= Stage::keyboard) {
    keys_->start(mouse_installed());
    taken_ = Stage::keyboard;
    prepare_crash_restore();
  }
  if (taken_ < Stage::screen && stage >= Stage::screen) {
    taken_ = Stage::screen;
    if (display_fd_ < 0) return;  // no terminal: the viewer runs on the model alone
    const char* type = std::getenv("TERM");
    std::string named = std::string("terminal type \"") + (type ? type : "") + "\"";
    if (!caps_.usable) fail(name_ + ": " + named + " cannot show the screen (set TERM)");
    if (!display_.open(display_fd_, caps_.strings, !keys_->from_terminal(), resize_,
                       display_fd_ == tty_fd_)) {
      fail(name_ + ": cannot open the screen on " + named);
    }
    keys_->reassert_raw_mode();
    printer_.hide_command_output(true);
    paint_due_ = true;
  }
  prepare_crash_restore();
}

void TerminalPc::prepare_crash_restore() {
  if (taken_ < Stage::signals) return;
  std::string bytes = display_.leave_sequence() + keys_->leave_sequence();
  terminal_signals::prepare_crash_restore(display_fd_, bytes, keys_->saved_mode());
}

bool TerminalPc::give_back() {
  bool printed = true;
  if (terminal_signals::ending_signal() != 0) {
    printer_.abandon_job();
  } else {
    printed = printer_.end_job();
  }
  ended_by_ = terminal_signals::ending_signal();  // also one that came while the job ended
  for (auto& [handle, file] : files_) close(file.fd);
  files_.clear();
  give_back_to(Stage::none);
  return printed;
}

void TerminalPc::give_back_to(Stage kept) {
  {
    terminal_signals::TerminalModesFromBackground anywhere;
    if (taken_ >= Stage::screen && kept < Stage::screen) {
      printer_.hide_command_output(false);
      display_.close();
    }
    if (taken_ >= Stage::keyboard && kept < Stage::keyboard) keys_->stop();
  }
  if (taken_ >= Stage::signals && kept < Stage::signals) terminal_signals::restore();
  taken_ = std::min(taken_, kept);
  prepare_crash_restore();
}

void TerminalPc::end_if_signalled() {
  if (int signal_number = terminal_signals::ending_signal()) {
    finish(kSignalExitBase + signal_number);
  }
}

void TerminalPc::attend() {
  end_if_signalled();
  if (terminal_signals::take_suspend() || keys_->take_suspend_request()) suspend();
  if (terminal_signals::take_continue()) resume();
  if (taken_ < Stage::screen && screen_written()) take_over(Stage::screen);
  if (terminal_signals::take_resize() || (!size_signalled_ && display_.size_changed())) {
    display_.resize();
    paint_due_ = true;
  }
  if (keys_->take_repaint_request()) {
    display_.repaint();
    paint_due_ = true;
  }
  if (keys_->take_bell_request()) {
    display_.ring();
    paint_due_ = true;
  }
  // Mouse motion and idle wake-ups leave the model as it was: nothing to send.
  if (paint_due_ || screen_changes() != painted_) {
    display_.paint(screen());
    painted_ = screen_changes();
    paint_due_ = false;
  }
}

void TerminalPc::suspend() {
  Stage held = taken_;
  give_back_to(Stage::signals);
  terminal_signals::stop_program();
  terminal_signals::take_continue();
  // Ended while stopped: taking the terminal from the background would only stop it again.
  end_if_signalled();
  take_over(held);
}

void TerminalPc::resume() {
  Stage held = taken_;
  give_back_to(Stage::signals);
  take_over(held);
}

void TerminalPc::finish(int exit_code) {
  bool printed = give_back();
  if (ended_by_ != 0) {
    exit_code = kSignalExitBase + ended_by_;
  } else if (!printed) {
    note_failure(printer_.failure());
    exit_code = kWriteErrorExitCode;
  }
  if (exit_code != 0 && ended_by_ == 0 && !failure_.empty()) {
    write_text(STDERR_FILENO, quote_controls(name_ + ": " + failure_) + "\n");
  }
  std::exit(exit_code);
}

void TerminalPc::end_print_job() {
  if (printer_.end_job()) return;
  note_failure(printer_.failure());
  finish(kWriteErrorExitCode);
}

// Only keys a person types at the terminal while the printer holds the program
// up count, not keys typed ahead for the viewer.
bool TerminalPc::printer_may_wait(int fd, short events) {
  pollfd printer{fd, events, 0};
  size_t before = keys_->queued();
  keys_->wait(-1, &printer);
  bool typed = keys_->from_terminal() &&
               (keys_->holds(KeyInput::kBreak, before) || keys_->holds(kEsc, before));
  return terminal_signals::ending_signal() == 0 && !typed;
}

void TerminalPc::note_failure(std::string what) {
  failure_ = std::move(what);
}

void TerminalPc::note_failure(const std::string& what, int error) {
  note_failure(what + ": " + std::strerror(error));
}

void TerminalPc::note_short_write(const std::string& what, WriteResult result, uint16_t count,
                                  int error) {
  if (result.ok && result.written == count) return;
  if (error != 0) {
    note_failure(what, error);
  } else {
    note_failure(what + ": only " + std::to_string(result.written) + " of " +
                 std::to_string(count) + " bytes written");
  }
}

void TerminalPc::fail(const std::string& message) {
  give_back();
  write_text(STDERR_FILENO, quote_controls(message) + "\n");
  std::exit(2);
}

void TerminalPc::end_program(uint8_t exit_code) {
  if (failure_.empty()) {
    std::string words = as_terminal_text(reinterpret_cast<const uint8_t*>(last_words_.data()),
                                         static_cast<uint16_t>(last_words_.size()));
    while (!words.empty() && std::strchr("\r\n ", words.back())) words.pop_back();
    note_failure(words);
  }
  finish(exit_code);
}

// --- DOS.

void TerminalPc::char_output(uint8_t byte) {
  write_handle(kStdoutHandle, &byte, 1);
}

WriteResult TerminalPc::write_stdout(const uint8_t* bytes, uint16_t count) {
  last_words_.assign(reinterpret_cast<const char*>(bytes), count);
  if (!stdout_is_terminal_) {
    paged_to_stdout_ = true;
    return dos_write(STDOUT_FILENO, bytes, count);
  }
  if (screen_written()) take_over(Stage::screen);
  for (uint16_t i = 0; i < count; ++i) {
    screen().teletype(bytes[i]);
    if (bytes[i] == kBell) display_.ring();
  }
  note_screen_change();
  if (display_.active()) return {true, count};
  // Before the screen is taken over the text goes out as lines where the cursor is.
  if (!write_text(STDOUT_FILENO, as_terminal_text(bytes, count))) return {false, 0};
  return {true, count};
}

WriteResult TerminalPc::write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  take_over(Stage::signals);
  end_if_signalled();
  if (handle == kStdoutHandle) return write_stdout(bytes, count);
  if (handle == kPrinterHandle) return write_printer(bytes, count);
  if (handle == kStderrHandle) return dos_write(STDERR_FILENO, bytes, count);
  auto file = files_.find(handle);
  if (file == files_.end()) return {false, 0};
  errno = 0;
  WriteResult result = dos_write(file->second.fd, bytes, count);
  note_short_write("cannot write \"" + file->second.name + "\"", result, count, errno);
  return result;
}

WriteResult TerminalPc::write_printer(const uint8_t* bytes, uint16_t count) {
  WriteResult result = printer_.write(bytes, count);
  if (result.written != count) note_failure(printer_.failure());
  return result;
}

CreateResult TerminalPc::create_file(const char* name) {
  std::string what = std::string("cannot create \"") + name + "\"";
  if (!is_local_name(name)) {
    note_failure(what + ": not a file name in the current directory");
    return {false, 0};
  }
  struct stat old {};
  const bool replaces = lstat(name, &old) == 0 && S_ISREG(old.st_mode);
  if (!keep_backup(name, what)) return {false, 0};
  // Non-blocking, so that a named pipe of that name cannot hang the viewer.
  int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0 && errno == ENXIO) {  // a named pipe with no reader
    note_failure(what + ": not a regular file");
    return {false, 0};
  }
  if (fd < 0) {
    note_failure(what, errno);
    return {false, 0};
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    note_failure(what + ": not a regular file");
    return {false, 0};
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (replaces) fchmod(fd, output_file_mode(&old, false));  // the new file keeps the old one's bits
  while (files_.count(next_handle_) != 0 || next_handle_ < 5) ++next_handle_;
  uint16_t handle = next_handle_++;
  files_[handle] = OpenFile{fd, name};
  return {true, handle};
}

// The document chose the name, so whatever a person kept under it moves aside
// (one level, as NAME~); the file itself keeps its inode, hard links included.
bool TerminalPc::keep_backup(const std::string& name, const std::string& what) {
  struct stat file {};
  if (lstat(name.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return true;
  std::string backup = name + "~";
  struct stat old {};
  if (lstat(backup.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
    note_failure(what + ": its backup \"" + backup + "\" is not a regular file");
    return false;
  }
  if (rename(name.c_str(), backup.c_str()) != 0) {
    note_failure(what + ": cannot keep the old file as \"" + backup + "\"", errno);
    return false;
  }
  return true;
}

// A file system may report a lost write only at the close.
bool TerminalPc::close_handle(uint16_t handle) {
  auto file = files_.find(handle);
  if (file == files_.end()) return false;
  bool closed = close(file->second.fd) == 0;
  if (!closed) note_failure("cannot close \"" + file->second.name + "\"", errno);
  files_.erase(file);
  return closed;
}

int TerminalPc::idle_wait_ms() const {
  return size_signalled_ ? -1 : kSizeCheckMs;
}

// Every wait for a key ends the print job that ran before it.
uint8_t TerminalPc::input_status() {
  take_over(Stage::keyboard);
  attend();
  end_print_job();
  if (!keys_->key_waiting_in_order() && !keys_->exhausted()) {
    // Unread mouse news: look at the input without sleeping. Otherwise sleep until
    // input or a signal comes (a print job's end among them): nothing else can
    // change while the viewer waits, but a size change that no SIGWINCH tells.
    keys_->wait(mouse().has_news() ? 0 : idle_wait_ms());
    attend();
  }
  if (keys_->key_waiting_in_order()) {
    check_break();
    return 0xFF;
  }
  if (keys_->exhausted()) input_ended();
  return 0x00;
}

uint8_t TerminalPc::direct_char_input() {
  return wait_for_byte(false);
}

uint8_t TerminalPc::char_input() {
  return wait_for_byte(true);
}

uint8_t TerminalPc::wait_for_byte(bool break_check) {
  take_over(Stage::keyboard);
  attend();
  end_print_job();
  for (;;) {
    attend();
    if (keys_->key_waiting()) {
      if (break_check) check_break();
      return keys_->take();
    }
    if (keys_->exhausted()) input_ended();
    keys_->wait(idle_wait_ms());
  }
}

// Run from cron or ssh without a terminal, the viewer would end unseen.
void TerminalPc::input_ended() {
  if (display_fd_ < 0 && !keys_->received_any() && !paged_to_stdout_) {
    fail(name_ + ": needs a terminal to show the document; " + command_ +
         " /p writes its pages to standard output, each after a key read from standard input "
         "(yes | " +
         command_ + " /p > pages.txt), and docwrap view " + file_ + " | cat writes its text");
  }
  finish(kBreakExitCode);
}

// Ctrl-C meets the system's default break handling: the program ends at once.
void TerminalPc::check_break() {
  if (keys_->break_waiting()) finish(kBreakExitCode);
}

}  // namespace docwrap

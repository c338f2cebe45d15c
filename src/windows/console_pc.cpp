/*
 * Serves the viewer's DOS calls with Windows handles and a screen model that is painted on the
 * console. Each wait for a key runs attend(), which takes the screen after its first write and
 * repaints when the change count has moved, and it also ends the print job. Writes go to the
 * screen model, the printer or a file by handle number. What goes wrong is kept in failure_ until
 * finish() prints it, after the console is given back and only for a nonzero exit code. Control
 * events come in on another thread, find the object through live_pc and leave by a shorter way.
 */
#include "windows/console_pc.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "pc/clone_name.h"
#include "pc/cp437.h"
#include "pc/key_code.h"
#include "windows/console_text.h"

namespace docwrap {

namespace {

// As a Linux shell reports a program ended by a signal: Ctrl-C and Ctrl-Break
// as SIGINT, the window's close as SIGHUP, the end of the session as SIGTERM.
constexpr int kBreakExitCode = 130;
constexpr int kClosedExitCode = 129;
constexpr int kEndedExitCode = 143;
constexpr int kFailedExitCode = 2;
constexpr DWORD kSizeCheckMs = 250;  // a console's window may change size without an event
constexpr uint16_t kStderrHandle = 2;

// The one console PC, for the control handler, which runs on a thread of its own.
std::atomic<ConsolePc*> live_pc{nullptr};

// FALSE hands the event to the next handler. That happens only when no PC is live, because
// end_by_control() does not return.
BOOL WINAPI on_control(DWORD event) {
  if (ConsolePc* pc = live_pc.load()) pc->end_by_control(event);
  return FALSE;
}

bool env_is(const wchar_t* name, std::wstring_view value) {
  const wchar_t* set = _wgetenv(name);
  return set != nullptr && value == set;
}

// Console bytes as their glyphs; the teletype's controls as they are.
std::wstring as_console_text(const uint8_t* bytes, uint16_t count) {
  static constexpr std::string_view kControls = "\x07\x08\x09\x0A\x0D";
  std::wstring out;
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t b = bytes[i];
    // The console gets a full line end for a bare LF: the two bytes 'a' LF become 'a' CR LF. A CR
    // already in front stays, and returning twice to column 0 shows nothing new.
    if (b == 0x0A) {
      out += L"\r\n";
    } else if (kControls.find(static_cast<char>(b)) != std::string_view::npos) {
      out += static_cast<wchar_t>(b);
    } else {
      out += static_cast<wchar_t>(cp437_to_unicode(b));
    }
  }
  return out;
}

// The count is 16 bits wide, so text past 65,535 bytes is cut off rather than letting the length
// wrap to a small number.
std::string as_utf8_text(const std::string& bytes) {
  const std::wstring wide =
      as_console_text(reinterpret_cast<const uint8_t*>(bytes.data()),
                      static_cast<uint16_t>(std::min<size_t>(bytes.size(), UINT16_MAX)));
  return to_utf8(wide);
}

// True with written below count means that the system took no more bytes without reporting an
// error. Callers compare the two numbers to see a short write.
bool write_all(HANDLE file, const uint8_t* bytes, DWORD count, DWORD& written) {
  written = 0;
  while (written < count) {
    DWORD n = 0;
    if (!WriteFile(file, bytes + written, count - written, &n, nullptr)) return false;
    if (n == 0) break;
    written += n;
  }
  return true;
}

// A clone name's CP437 bytes as the file name Windows is given.
std::wstring file_name_of(const char* name) {
  std::wstring wide;
  for (const char* c = name; *c != 0; ++c) {
    wide += static_cast<wchar_t>(cp437_to_unicode(static_cast<uint8_t>(*c)));
  }
  return wide;
}

}  // namespace

ConsoleSettings console_settings_from_environment() {
  ConsoleSettings settings;
  // The comparison is exact and case-sensitive: "Mono" or an unset variable leaves the colour
  // adapter.
  if (env_is(L"DOCWRAP_ADAPTER", L"mono")) settings.adapter = TextScreen::Adapter::mono;
  settings.mouse = !env_is(L"DOCWRAP_MOUSE", L"off");
  if (const wchar_t* printer = _wgetenv(L"DOCWRAP_PRINTER")) settings.printer = printer;
  return settings;
}

ConsolePc::ConsolePc(const ConsoleSettings& settings)
    : PcModel(settings.adapter), name_(settings.name), printer_(settings.printer), keys_(mouse()) {
  stdout_ = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode fails for a file or a pipe, so its result tells a console from redirected
  // output.
  stdout_is_console_ = GetConsoleMode(stdout_, &mode) != 0;
  // CONOUT$ reaches the attached console even when standard output is redirected. The handle only
  // answers whether there is one and is closed at once.
  HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  has_console_ = console != INVALID_HANDLE_VALUE;
  if (has_console_) CloseHandle(console);
  // Without a console as the source of keys there are no mouse events, so the program is told that
  // no mouse is installed, whatever the setting says.
  set_mouse_installed(settings.mouse && keys_.from_console());
  // Stored before the handler is registered, so that an event arriving at once finds the object.
  // The destructor goes the other way round: handler off, then pointer cleared.
  live_pc.store(this);
  SetConsoleCtrlHandler(on_control, TRUE);
}

ConsolePc::~ConsolePc() {
  give_back();
  SetConsoleCtrlHandler(on_control, FALSE);
  live_pc.store(nullptr);
}

// --- Taking the console and giving it back.

void ConsolePc::take_keyboard() {
  if (keyboard_taken_) return;
  keyboard_taken_ = true;
  keys_.start(mouse_installed());
}

void ConsolePc::take_screen() {
  if (screen_taken_) return;
  // Set even when there is no console, so that attend() does not try again at every wait.
  screen_taken_ = true;
  if (!has_console_) return;  // no console: the viewer runs on the model alone
  if (!display_.open()) fail(name_ + ": cannot open a screen buffer on the console");
  // The new buffer has nothing on it yet, so the next attend() must paint even if the change count
  // still equals painted_.
  paint_due_ = true;
}

// The printer's result is held until everything else is released, so a failed print job still
// closes the files and gives the console back.
bool ConsolePc::give_back() {
  const bool printed = printer_.end_job();
  for (auto& [handle, file] : files_) CloseHandle(file.file);
  files_.clear();
  display_.close();
  keys_.stop();
  return printed;
}

void ConsolePc::end_by_control(DWORD event) {
  // Only the console's state is put back here: the main thread may be in any call.
  display_.close();
  keys_.stop();
  // Logoff and shutdown end with 143, closing the window with 129, and both Ctrl-C and Ctrl-Break
  // with 130. Files and a running print job are left to the system, which closes their handles
  // with the process.
  const bool ended = event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
  ExitProcess(event == CTRL_CLOSE_EVENT ? kClosedExitCode
              : ended                   ? kEndedExitCode
                                        : kBreakExitCode);
}

// Called before and between waits, on the main thread. A resize or a bell forces a paint;
// otherwise the screen is painted only when screen_changes() differs from the count of the last
// paint, so an idle wait draws nothing.
void ConsolePc::attend() {
  if (!screen_taken_ && screen_written()) take_screen();
  if (keys_.take_resize() || display_.size_changed()) paint_due_ = true;
  if (keys_.take_bell_request()) {
    display_.ring();
    paint_due_ = true;
  }
  if (paint_due_ || screen_changes() != painted_) {
    display_.paint(screen());
    // The origin is passed on after the paint, so that mouse cells are measured from where the
    // screen now stands.
    keys_.set_origin(display_.origin_column(), display_.origin_row());
    painted_ = screen_changes();
    paint_due_ = false;
  }
}

// A print job that fails only now, at its end, overrides both the caller's exit code and any
// failure noted before.
void ConsolePc::finish(int exit_code) {
  const bool printed = give_back();
  if (!printed) {
    note_failure(printer_.failure());
    exit_code = kWriteErrorExitCode;
  }
  // Written after give_back(), when the viewer's own screen buffer no longer covers the console.
  // With exit code 0 a noted failure stays unsaid.
  if (exit_code != 0 && !failure_.empty()) write_error_line(name_ + ": " + failure_);
  // std::exit does not destroy the caller's local objects, so the destructor cannot be relied on
  // to clear the pointer for the control handler.
  live_pc.store(nullptr);
  std::exit(exit_code);
}

// For trouble that keeps the viewer from running at all: the message is printed as given, the exit
// code is 2, and the print job's result is not looked at.
void ConsolePc::fail(const std::string& message) {
  give_back();
  write_error_line(message);
  live_pc.store(nullptr);
  std::exit(kFailedExitCode);
}

void ConsolePc::end_program(uint8_t exit_code) {
  if (failure_.empty()) {
    // With no failure noted, the last text sent to handle 1 serves as the reason, less its
    // trailing blanks and line ends: "No room\r\n" becomes "No room". finish() prints it only for
    // a nonzero code.
    std::string words = as_utf8_text(last_words_);
    while (!words.empty() && std::strchr("\r\n ", words.back())) words.pop_back();
    note_failure(words);
  }
  finish(exit_code);
}

void ConsolePc::note_failure(std::string what) {
  failure_ = std::move(what);
}

// With no job open end_job() gives true, so this costs nothing at an ordinary wait. A failed job
// ends the program here.
void ConsolePc::end_print_job() {
  if (printer_.end_job()) return;
  note_failure(printer_.failure());
  finish(kWriteErrorExitCode);
}

// --- DOS.

void ConsolePc::char_output(uint8_t byte) {
  write_handle(kStdoutHandle, &byte, 1);
}

// Redirected output gets the raw CP437 bytes and leaves the screen model alone. On a console the
// bytes go through the model's teletype, and also straight to the console as text while the
// display is not active.
WriteResult ConsolePc::write_stdout(const uint8_t* bytes, uint16_t count) {
  last_words_.assign(reinterpret_cast<const char*>(bytes), count);
  DWORD written = 0;
  if (!stdout_is_console_) {
    // Remembered for input_ended(): a run that has written pages to a file or pipe is a proper use
    // without a console.
    paged_to_stdout_ = true;
    const bool ok = write_all(stdout_, bytes, count, written);
    return {ok, static_cast<uint16_t>(written)};
  }
  if (screen_written()) take_screen();
  for (uint16_t i = 0; i < count; ++i) {
    screen().teletype(bytes[i]);
    if (bytes[i] == kBell) display_.ring();
  }
  note_screen_change();
  if (display_.active()) return {true, count};
  // Before the screen is taken the text goes out as lines where the cursor is.
  const std::wstring text = as_console_text(bytes, count);
  if (!WriteConsoleW(stdout_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
    return {false, 0};
  }
  // The result counts the caller's bytes, not the UTF-16 units in written: 'a' 'b' LF is 3 bytes
  // but 4 units.
  return {true, count};
}

WriteResult ConsolePc::write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  if (handle == kStdoutHandle) return write_stdout(bytes, count);
  if (handle == kPrinterHandle) {
    const WriteResult result = printer_.write(bytes, count);
    if (result.written != count) note_failure(printer_.failure());
    return result;
  }
  DWORD written = 0;
  if (handle == kStderrHandle) {
    const bool ok = write_all(GetStdHandle(STD_ERROR_HANDLE), bytes, count, written);
    return {ok, static_cast<uint16_t>(written)};
  }
  auto file = files_.find(handle);
  if (file == files_.end()) return {false, 0};
  const bool ok = write_all(file->second.file, bytes, count, written);
  // A short write is noted as a failure for the final message, while the caller still gets ok with
  // the smaller count and can judge it as DOS programs do.
  if (!ok || written != count) note_failure("cannot write \"" + file->second.name + "\"");
  return {ok, static_cast<uint16_t>(written)};
}

CreateResult ConsolePc::create_file(const char* name) {
  const std::string shown = as_utf8_text(name);
  const std::string what = "cannot create \"" + shown + "\"";
  const auto* field = reinterpret_cast<const uint8_t*>(name);
  // The size takes in the closing NUL: "MINE.TXT" gives 9.
  const uint16_t size = static_cast<uint16_t>(std::strlen(name) + 1);
  // Windows, as DOS, takes CON, PRN, NUL and the ports for devices whatever follows.
  if (!is_plain_file_name(field, size) || is_dos_device_name(field, size)) {
    note_failure(what + ": not a file name in the current folder");
    return {false, 0};
  }
  const std::wstring file_name = file_name_of(name);
  // This has to come before CREATE_ALWAYS, which would empty an existing file. If the old file
  // cannot be moved, nothing is created.
  if (!keep_backup(file_name, what)) return {false, 0};
  HANDLE file = CreateFileW(file_name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    note_failure(what);
    return {false, 0};
  }
  // A name that passed the checks above may still open something other than a disk file; such a
  // handle is closed and refused.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    note_failure(what + ": not a regular file");
    return {false, 0};
  }
  while (files_.count(next_handle_) != 0 || next_handle_ < 5) ++next_handle_;
  // The loop above passes over numbers in use and over 0 to 4, DOS's standard handles, which also
  // holds after the 16-bit counter wraps. The first file gets 5, the next 6, even if 5 was closed
  // in between.
  const uint16_t handle = next_handle_++;
  files_[handle] = OpenFile{file, shown};
  return {true, handle};
}

// The document chose the name, so whatever a person kept under it moves aside
// (one level, as NAME~).
bool ConsolePc::keep_backup(const std::wstring& name, const std::string& what) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  // Nothing to keep. If the attributes could not be read for another reason, the CreateFileW that
  // follows meets it and reports the failure.
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    note_failure(what + ": it is a folder");
    return false;
  }
  const std::wstring backup = name + L"~";
  // An older backup is replaced: MINE.TXT moves to MINE.TXT~, and what was there before is gone.
  if (!MoveFileExW(name.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    note_failure(what + ": cannot keep the old file as \"" + to_utf8(backup) + "\"");
    return false;
  }
  return true;
}

bool ConsolePc::close_handle(uint16_t handle) {
  auto file = files_.find(handle);
  if (file == files_.end()) return false;
  const bool closed = CloseHandle(file->second.file) != 0;
  if (!closed) note_failure("cannot close \"" + file->second.name + "\"");
  // The entry goes even when closing failed, so give_back() does not close the same handle a
  // second time.
  files_.erase(file);
  return closed;
}

// Every wait for a key ends the print job that ran before it.
uint8_t ConsolePc::input_status() {
  // Gives FFh when a key waits and 00h when none does. A program that polls in a loop would keep a
  // processor busy, so with no key and no mouse news the call sleeps up to 250 ms.
  take_keyboard();
  attend();
  end_print_job();
  if (!keys_.key_waiting_in_order() && !keys_.exhausted()) {
    // Unread mouse news: look at the input without sleeping.
    keys_.wait(mouse().has_news() ? 0 : kSizeCheckMs);
    attend();
  }
  if (keys_.key_waiting_in_order()) {
    check_break();
    return 0xFF;
  }
  if (keys_.exhausted()) input_ended();
  return 0x00;
}

uint8_t ConsolePc::direct_char_input() {
  return wait_for_byte(false);
}

uint8_t ConsolePc::char_input() {
  return wait_for_byte(true);
}

// With break_check false a waiting Ctrl-C is not acted on here, and the caller gets whatever byte
// keys_ hands out.
uint8_t ConsolePc::wait_for_byte(bool break_check) {
  take_keyboard();
  attend();
  end_print_job();
  for (;;) {
    attend();
    if (keys_.key_waiting()) {
      if (break_check) check_break();
      return keys_.take();
    }
    // Tested after key_waiting(), so keys that came before the end of the input are still
    // delivered.
    if (keys_.exhausted()) input_ended();
    keys_.wait(kSizeCheckMs);
  }
}

// Run without a console, the viewer would end unseen.
void ConsolePc::input_ended() {
  // All three must hold for the usage message: no console, no key ever received and no page
  // written to redirected output. Otherwise the end of input ends the program as a break would,
  // with 130.
  if (!has_console_ && !keys_.received_any() && !paged_to_stdout_) {
    fail(name_ + ": needs a console to show the document; " + name_ +
         " /p writes its pages to standard output, each after a key read from standard input");
  }
  finish(kBreakExitCode);
}

// Ctrl-C meets the system's default break handling: the program ends at once.
void ConsolePc::check_break() {
  if (keys_.break_waiting()) finish(kBreakExitCode);
}

}  // namespace docwrap

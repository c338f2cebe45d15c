/*
 * Plays a PC from a queue of scripted input and records what the program under test does with it.
 * The script calls append items; status polls and key reads take them from the front, turning
 * mouse items into driver counters that the mouse calls later read and clear. Screen calls go to
 * the text screen, while DOS output lands in strings kept per destination. Runs end by exception,
 * either when the program exits or when input is awaited with nothing left to give.
 */
#include "platform/scripted_pc.h"

#include <stdexcept>

#include "pc/command_tail.h"

namespace docwrap {

namespace {

// Polls allowed on an empty script while the mouse news goes unread: a hung viewer ends the test.
constexpr int kMaxUnreadPolls = 10000;

// Checked while the script is built, because the button later indexes the two-element presses_
// without another check.
int checked_button(int button) {
  if (button != 0 && button != 1) throw std::invalid_argument("mouse button must be 0 or 1");
  return button;
}

uint16_t button_bit(int button) {
  return uint16_t(1u << button);
}

}  // namespace

ScriptedPc::ScriptedPc(TextScreen::Adapter adapter) : screen_(adapter) {
  // Gives the prefix a valid empty tail for tests that never set one.
  store_command_tail(std::string_view{}, prefix_);
}

// --- The script.

ScriptedPc& ScriptedPc::key(uint8_t byte) {
  script_.push_back({Item::key_byte, byte});
  return *this;
}

ScriptedPc& ScriptedPc::keys(std::string_view bytes) {
  for (char byte : bytes) key(uint8_t(byte));
  return *this;
}

// Queues two separate items, so the program needs two reads: extended(0x48) yields 00h, then 48h.
ScriptedPc& ScriptedPc::extended(uint8_t scan_code) {
  return key(0x00).key(scan_code);
}

ScriptedPc& ScriptedPc::mouse_press(int button) {
  script_.push_back({Item::press, checked_button(button)});
  return *this;
}

ScriptedPc& ScriptedPc::mouse_release(int button) {
  script_.push_back({Item::release, checked_button(button)});
  return *this;
}

ScriptedPc& ScriptedPc::mouse_click(int button) {
  script_.push_back({Item::click, checked_button(button)});
  return *this;
}

ScriptedPc& ScriptedPc::mouse_move(int dx, int dy) {
  script_.push_back({Item::move, dx, dy});
  return *this;
}

ScriptedPc& ScriptedPc::idle_poll() {
  script_.push_back({Item::idle});
  return *this;
}

// --- Set-up.

void ScriptedPc::set_command_tail(std::string_view tail) {
  store_command_tail(tail, prefix_);
}

void ScriptedPc::set_cursor_shape_at_start(uint8_t start_line, uint8_t end_line) {
  screen_.set_cursor_shape(start_line, end_line);
}

// --- Video BIOS and adapter.

void ScriptedPc::set_cursor_shape(uint8_t start_line, uint8_t end_line) {
  screen_.set_cursor_shape(start_line, end_line);
}

void ScriptedPc::set_cursor_position(uint8_t row, uint8_t column) {
  screen_.set_cursor_position(row, column);
}

CursorInfo ScriptedPc::read_cursor() {
  return screen_.cursor();
}

void ScriptedPc::scroll_window_up(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                                  uint8_t attr) {
  screen_.scroll_window_up(top, left, bottom, right, attr);
}

void ScriptedPc::write_char_attr(uint8_t ch, uint8_t attr) {
  screen_.write_char_attr(ch, attr);
}

void ScriptedPc::write_char(uint8_t ch) {
  screen_.write_char(ch);
}

void ScriptedPc::set_border_colour(uint8_t colour) {
  screen_.set_border_colour(colour);
}

uint16_t ScriptedPc::ega_information(uint16_t preset) {
  return screen_.ega_information(preset);
}

uint16_t ScriptedPc::equipment_list() {
  return screen_.equipment_list();
}

// Any other segment gets scratch memory, so a wrong segment shows as a blank screen.
Cell ScriptedPc::read_cell(uint16_t segment, uint16_t cell) {
  // The reference picks the screen before the access, so reads and writes with a wrong segment
  // meet in the same scratch memory and leave the real screen untouched.
  return (segment == screen_.segment() ? screen_ : elsewhere_).cell(cell);
}

void ScriptedPc::write_cell(uint16_t segment, uint16_t cell, Cell value) {
  (segment == screen_.segment() ? screen_ : elsewhere_).set_cell(cell, value);
}

// Ports nobody answers read as all ones, as on an open bus.
uint8_t ScriptedPc::in_port(uint16_t port) {
  return port == kStatusPort ? screen_.read_status_port() : uint8_t(0xFF);
}

void ScriptedPc::out_port(uint16_t port, uint8_t value) {
  if (port != kModeControlPort) return;
  screen_.write_mode_control(value);
  ++mode_writes_;
}

// --- DOS.

void ScriptedPc::to_stdout(uint8_t byte) {
  // The record and the bell count are kept even when the console is off; only the drawing depends
  // on it.
  stdout_ += char(byte);
  if (byte == kBell) ++bells_;
  if (stdout_console_) screen_.teletype(byte);
}

void ScriptedPc::char_output(uint8_t byte) {
  to_stdout(byte);
}

uint8_t ScriptedPc::direct_char_input() {
  return next_key_byte();
}

uint8_t ScriptedPc::char_input() {
  return next_key_byte();
}

uint8_t ScriptedPc::input_status() {
  if (script_.empty()) {
    // Unread presses or motion keep an empty script alive so that the program can still fetch
    // them. The limit lets 10000 such polls return 00h and throws on the next one.
    if (!mouse_has_news() || ++unread_polls_ > kMaxUnreadPolls) throw ScriptEnded{};
    return 0x00;
  }
  unread_polls_ = 0;
  // At most one item that is not a key is used per poll. The answer looks at the new front, so a
  // press followed by a key is applied and FFh returned in the same poll.
  if (script_.front().kind != Item::key_byte) {
    apply_mouse(script_.front());
    script_.pop_front();
  }
  return !script_.empty() && script_.front().kind == Item::key_byte ? 0xFF : 0x00;
}

uint8_t ScriptedPc::next_key_byte() {
  while (!script_.empty() && script_.front().kind != Item::key_byte) {
    apply_mouse(script_.front());
    script_.pop_front();
  }
  // Unlike a status poll, a read ends the run even if mouse news is still unread, since no key can
  // come any more.
  if (script_.empty()) throw ScriptEnded{};
  const uint8_t byte = uint8_t(script_.front().a);
  script_.pop_front();
  return byte;
}

CreateResult ScriptedPc::create_file(const char* name) {
  if (fail_creates_) return {false, 0};
  // Handles are never reused after a close. They start at 5 because DOS gives 0 to 4 to the
  // standard devices.
  const uint16_t handle = next_handle_++;
  // Creating an existing name empties its record, as DOS truncates the file. Closing keeps the
  // record, so tests can read it afterwards.
  files_[name].clear();
  open_files_[handle] = name;
  return {true, handle};
}

bool ScriptedPc::close_handle(uint16_t handle) {
  // The handle is removed before the injected failure is considered, so it is gone even when the
  // close reports false. An unknown or already closed handle also gives false.
  return open_files_.erase(handle) == 1 && !fail_closes_;
}

WriteResult ScriptedPc::write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  if (handle == failing_handle_) return {false, 0};
  // A short write still reports success, and only the count shows the loss: 5 bytes asked, 2
  // written.
  const uint16_t written = handle == short_handle_ ? uint16_t(count / 2) : count;
  if (handle == kStdoutHandle) {
    for (uint16_t i = 0; i < written; ++i) to_stdout(bytes[i]);
  } else if (handle == kPrinterHandle) {
    printer_.append(reinterpret_cast<const char*>(bytes), written);
  } else if (auto open = open_files_.find(handle); open != open_files_.end()) {
    files_[open->second].append(reinterpret_cast<const char*>(bytes), written);
  } else {
    return {false, 0};  // DOS: invalid handle
  }
  return {true, written};
}

void ScriptedPc::end_program(uint8_t exit_code) {
  throw ProgramEnded{exit_code};
}

// --- Mouse driver.

// Without a driver nothing records the script's mouse items.
void ScriptedPc::apply_mouse(const Item& item) {
  if (!mouse_installed_) return;
  switch (item.kind) {
    case Item::press:
      ++presses_[item.a];
      buttons_down_ |= button_bit(item.a);
      break;
    case Item::release:
      buttons_down_ &= uint16_t(~button_bit(item.a));
      break;
    case Item::click:
      // Leaves the button up but the press counted, so the program learns of a click from the
      // count and not from the button state.
      ++presses_[item.a];
      buttons_down_ &= uint16_t(~button_bit(item.a));
      break;
    case Item::move:
      motion_x_ += item.a;
      motion_y_ += item.b;
      break;
    case Item::key_byte:
    case Item::idle:
      break;
  }
}

bool ScriptedPc::mouse_has_news() const {
  // Held buttons and releases are not news: a button left down does not keep an empty script
  // running.
  return presses_[0] > 0 || presses_[1] > 0 || motion_x_ != 0 || motion_y_ != 0;
}

uint16_t ScriptedPc::mouse_reset() {
  return mouse_installed_ ? kMouseDriverInstalled : 0;
}

MousePressInfo ScriptedPc::mouse_button_press(uint16_t button) {
  if (button > 1) return {buttons_down_, 0};
  const MousePressInfo info{buttons_down_, presses_[button]};
  // Reading clears the count for this button alone; the other button's presses stay until they are
  // asked for.
  presses_[button] = 0;
  return info;
}

// The driver's counters are 16-bit and wrap.
MouseMotion ScriptedPc::mouse_motion() {
  // The sums are kept in 32 bits and cut only here: 40000 mickeys are reported as -25536.
  const MouseMotion motion{int16_t(motion_x_), int16_t(motion_y_)};
  motion_x_ = 0;
  motion_y_ = 0;
  return motion;
}

}  // namespace docwrap

/*
 * Plays a PC from a script held in memory, so that a test can drive the viewer and look at what it
 * wrote. The builder calls queue key bytes, mouse items and idle polls in one list; the viewer's
 * own polls and reads consume it from the front, which fixes when a mouse item takes effect
 * relative to the keys. Output is collected in strings for standard output, the printer and the
 * created files. A used-up script and the program's end both leave the viewer as exceptions, which
 * the caller has to catch.
 */
#include "scripted/scripted_pc.h"

#include <stdexcept>

namespace docwrap {

namespace {

// Polls allowed on an empty script while the mouse news goes unread: a hung viewer ends the test.
constexpr int kMaxUnreadPolls = 10000;

int checked_button(int button) {
  if (button != 0 && button != 1) throw std::invalid_argument("mouse button must be 0 or 1");
  return button;
}

}  // namespace

ScriptedPc::ScriptedPc(TextScreen::Adapter adapter) : PcModel(adapter) {}

// --- The script.

ScriptedPc& ScriptedPc::key(uint8_t byte) {
  script_.push_back({Item::key_byte, byte});
  return *this;
}

ScriptedPc& ScriptedPc::keys(std::string_view bytes) {
  for (char byte : bytes) key(uint8_t(byte));
  return *this;
}

ScriptedPc& ScriptedPc::extended(uint8_t scan_code) {
  // Two items, so the viewer needs two reads: 00h first, then the scan code.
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

void ScriptedPc::set_cursor_shape_at_start(uint8_t start_line, uint8_t end_line) {
  screen().set_cursor_shape(start_line, end_line);
}

// --- DOS.

void ScriptedPc::to_stdout(uint8_t byte) {
  // Collected even when standard output is not the console; only the screen echo depends on that.
  stdout_ += char(byte);
  if (byte == kBell) ++bells_;
  if (stdout_console_) screen().teletype(byte);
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
    // The count rises only while mouse news is pending; without news the first poll of an empty
    // script ends it. From a count of 0, 10000 polls return 00h and the next one throws.
    if (!mouse().has_news() || ++unread_polls_ > kMaxUnreadPolls) throw ScriptEnded{};
    return 0x00;
  }
  unread_polls_ = 0;
  if (script_.front().kind != Item::key_byte) {
    // At most one item that is not a key is used up per poll, so the viewer can react between two
    // mouse items.
    apply_mouse(script_.front());
    script_.pop_front();
  }
  return !script_.empty() && script_.front().kind == Item::key_byte ? 0xFF : 0x00;
}

uint8_t ScriptedPc::next_key_byte() {
  // A read cannot return without a key, so every mouse item ahead of it takes effect first, even
  // if the script then turns out to hold no key.
  while (!script_.empty() && script_.front().kind != Item::key_byte) {
    apply_mouse(script_.front());
    script_.pop_front();
  }
  if (script_.empty()) throw ScriptEnded{};
  const uint8_t byte = uint8_t(script_.front().a);
  script_.pop_front();
  return byte;
}

CreateResult ScriptedPc::create_file(const char* name) {
  if (fail_creates_) return {false, 0};
  const uint16_t handle = next_handle_++;
  // Creating an existing name empties it, as DOS does. The contents are kept by name, so they
  // outlast the handle.
  files_[name].clear();
  open_files_[handle] = name;
  return {true, handle};
}

bool ScriptedPc::close_handle(uint16_t handle) {
  // The handle is erased before fail_closes_ is looked at: a close made to fail still uses it up,
  // and later writes to it are refused.
  return open_files_.erase(handle) == 1 && !fail_closes_;
}

WriteResult ScriptedPc::write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  if (handle == failing_handle_) return {false, 0};
  // Half, rounded down: 5 bytes asked for writes 2, and 1 writes none, yet the call still reports
  // success with the smaller count.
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
  // The exception stands in for never returning: it unwinds the viewer's calls and carries the
  // exit code.
  throw ProgramEnded{exit_code};
}

// --- Mouse driver.

// Without a driver nothing records the script's mouse items.
void ScriptedPc::apply_mouse(const Item& item) {
  if (!mouse_installed()) return;
  const uint8_t button = uint8_t(item.a);
  switch (item.kind) {
    case Item::press:
      mouse().press(button);
      break;
    case Item::release:
      mouse().release(button);
      break;
    case Item::click:
      // Both halves are recorded within one item, so the viewer gets no poll in between with the
      // button down.
      mouse().press(button);
      mouse().release(button);
      break;
    case Item::move:
      mouse().move(item.a, item.b);
      break;
    case Item::key_byte:
    case Item::idle:
      break;
  }
}

}  // namespace docwrap

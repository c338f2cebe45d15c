#include "web/web_pc.h"

#include "web/web_memory.h"

namespace docwrap {

namespace {

// Provided by the page's script. wait_input returns after an event or a timer;
// the script suspends the whole viewer meanwhile and never resumes it after ended.
extern "C" {
__attribute__((import_module("env"), import_name("wait_input"))) void wait_input();
__attribute__((import_module("env"), import_name("ended"))) void ended(uint32_t exit_code);
__attribute__((import_module("env"), import_name("now_ms"))) uint32_t now_ms();
}

}  // namespace

WebPc::WebPc() : PcModel(TextScreen::Adapter::colour) {}

const uint8_t* WebPc::file_bytes() const {
  return web_memory::file_start();
}

// --- Input.

void WebPc::key(uint8_t byte) {
  if (key_count_ == kKeyQueue) return;
  keys_[(key_head_ + key_count_) % kKeyQueue] = byte;
  ++key_count_;
}

void WebPc::take_mouse(const MouseReport& report, uint32_t now) {
  if (mouse_installed()) click_.take(report, now);
}

uint32_t WebPc::click_wait(uint32_t now) const {
  if (!click_.holding()) return 0;
  const uint32_t left = click_.wait_left(now);
  return left > 0 ? left : 1;
}

// The page's events, and a held press let through once its quarter second is up.
void WebPc::wait_for_input() {
  wait_input();
  click_.settle(now_ms());
}

uint8_t WebPc::next_key() {
  while (key_count_ == 0) wait_for_input();
  const uint8_t byte = keys_[key_head_];
  key_head_ = (key_head_ + 1) % kKeyQueue;
  --key_count_;
  return byte;
}

// --- DOS.

void WebPc::char_output(uint8_t byte) {
  screen().teletype(byte);
  note_screen_change();
}

uint8_t WebPc::direct_char_input() {
  return next_key();
}

uint8_t WebPc::char_input() {
  return next_key();
}

// The viewer polls this and the mouse in turn; with nothing new it waits here,
// so that the page runs between events.
uint8_t WebPc::input_status() {
  click_.settle(now_ms());
  if (key_count_ == 0 && !mouse().has_news()) wait_for_input();
  return key_count_ != 0 ? 0xFF : 0x00;
}

CreateResult WebPc::create_file(const char* name) {
  if (file_open_) return {false, 0};
  size_t length = 0;
  while (name[length] != '\0' && length + 1 < kNameCapacity) {
    file_name_[length] = name[length];
    ++length;
  }
  file_name_[length] = '\0';
  file_size_ = 0;
  file_open_ = true;
  return {true, kFileHandle};
}

bool WebPc::close_handle(uint16_t handle) {
  if (handle != kFileHandle || !file_open_) return false;
  file_open_ = false;
  ++files_closed_;
  return true;
}

WriteResult WebPc::write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  if (handle == kStdoutHandle) {
    for (uint16_t i = 0; i < count; ++i) char_output(bytes[i]);
    return {true, count};
  }
  if (handle == kPrinterHandle) {
    printer_bytes_ += count;
    return {true, count};
  }
  if (handle != kFileHandle || !file_open_) return {false, 0};  // DOS: invalid handle
  uint8_t* file = web_memory::file_start();
  if (!web_memory::reach(file + file_size_ + count)) return {true, 0};  // as a full disk
  for (uint16_t i = 0; i < count; ++i) file[file_size_++] = bytes[i];
  return {true, count};
}

void WebPc::end_program(uint8_t exit_code) {
  ended(exit_code);
  for (;;) wait_input();
}

}  // namespace docwrap

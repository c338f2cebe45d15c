// The browser PC: the PC model the host PCs share, fed by the page's keys and
// mouse, with the DOS services a page can give. The viewer's waits for input
// call one import, wait_input, which the page's script suspends (Asyncify) until
// an event or a timer; the clone file and the printer are buffers it hands on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/click_hold.h"
#include "model/mouse_report.h"
#include "model/pc_model.h"

namespace docwrap {

class WebPc final : public PcModel {
 public:
  static constexpr size_t kKeyQueue = 256;
  static constexpr size_t kNameCapacity = 128;

  WebPc();
  WebPc(const WebPc&) = delete;  // click_ holds on to this PC's mouse driver
  WebPc& operator=(const WebPc&) = delete;

  // --- Input from the page, given while the viewer waits.
  void key(uint8_t byte);  // dropped when the queue is full, as a full keyboard buffer does
  // A report in cells, now_ms the page's clock: a left press waits for its
  // release or its quarter second before the driver sees it.
  void take_mouse(const MouseReport& report, uint32_t now_ms);

  // --- What the page reads.
  const char* file_name() const { return file_name_; }
  const uint8_t* file_bytes() const;
  size_t file_size() const { return file_size_; }
  uint32_t files_closed() const { return files_closed_; }
  uint32_t printer_bytes() const { return printer_bytes_; }
  // Milliseconds until the page must resume the viewer for the held press; 0 when
  // none is held. At least 1 while one is held: a press whose quarter second passed
  // since the viewer last looked (a busy page, a timer that fired early) reaches
  // the driver only on that resume.
  uint32_t click_wait(uint32_t now_ms) const;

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
  static constexpr uint16_t kFileHandle = 5;

  uint8_t next_key();  // waits for one
  void wait_for_input();

  uint8_t keys_[kKeyQueue] = {};
  size_t key_head_ = 0;
  size_t key_count_ = 0;
  ClickHold click_{mouse()};

  char file_name_[kNameCapacity] = {};
  size_t file_size_ = 0;
  bool file_open_ = false;
  uint32_t files_closed_ = 0;
  uint32_t printer_bytes_ = 0;
};

}  // namespace docwrap

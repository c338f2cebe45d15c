// The keyboard of the console PC, as the DOS keyboard buffer: the console's key
// events as DOS key bytes, its mouse events through the click rule to the mouse
// driver; or, when standard input is no console, its bytes taken as DOS key bytes
// as they are. On a console it owns the input mode (no line editing, no echo,
// Ctrl-C as a key, the mouse's events instead of quick edit), given back by stop().
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>

#include "model/click_hold.h"
#include "model/mouse_driver.h"
#include "windows/console_mouse.h"

namespace docwrap {

class ConsoleInput {
 public:
  static constexpr uint8_t kBreak = 0x03;  // Ctrl-C

  explicit ConsoleInput(MouseDriver& mouse);

  bool from_console() const { return console_; }
  // The console's input mode for the viewer, with the mouse's events or without. Idempotent.
  void start(bool track_mouse);
  // The input mode as it was. Safe from the console's control handler.
  void stop();
  // Where the display shows PC row 0, column 0, for the mouse's positions.
  void set_origin(int column, int row) {
    origin_column_ = column;
    origin_row_ = row;
  }

  // Sleeps until input arrives or timeout_ms passes (INFINITE: no limit), then
  // queues what arrived.
  void wait(DWORD timeout_ms);

  bool key_waiting() const { return !queue_.empty() || !after_mouse_.empty(); }
  // Some key waits that came before every mouse event still unread.
  bool key_waiting_in_order();
  bool break_waiting() const;
  uint8_t take();
  // True once after a character that no PC key gives, or a change of the window's size.
  bool take_bell_request();
  bool take_resize();
  bool received_any() const { return received_any_; }
  bool exhausted() const { return ended_ && !key_waiting(); }

 private:
  void read_console();
  void read_stream(DWORD timeout_ms);
  void take_record(const INPUT_RECORD& record);
  void push_key(uint8_t byte, bool extended);
  void admit_keys_after_mouse();

  HANDLE in_;
  bool console_ = false;
  bool pipe_ = false;
  MouseDriver& mouse_;
  ClickHold click_;
  ConsoleMouse console_mouse_;
  int origin_column_ = 0, origin_row_ = 0;
  std::deque<uint8_t> queue_;
  std::deque<uint8_t> after_mouse_;  // keys typed after a mouse event not yet read
  bool inside_key_ = false;          // the last byte taken was the 00h of an extended key
  bool bell_requested_ = false;
  bool resized_ = false;
  bool ended_ = false;
  bool received_any_ = false;
  bool started_ = false;
  bool tracking_ = false;
  DWORD saved_mode_ = 0;
};

}  // namespace docwrap

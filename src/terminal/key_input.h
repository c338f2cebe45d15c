// The keyboard of the terminal PC, as the DOS keyboard buffer: the terminal's
// bytes decoded into DOS key bytes (mouse reports go to the mouse driver), or,
// when standard input is no terminal, its bytes taken as DOS key bytes as they
// are. On a terminal it owns the line mode (raw while keys are read), the
// mouse tracking and how Alt keys are sent, all given back by stop(), and
// Ctrl-Z and Ctrl-L are the terminal's own: requests to suspend and to
// repaint, never keys.
#pragma once

#include <poll.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/click_hold.h"
#include "model/mouse_driver.h"
#include "terminal/key_decoder.h"

namespace docwrap {

class KeyInput {
 public:
  static constexpr uint8_t kBreak = 0x03;  // Ctrl-C

  // Keys from fd; on a terminal the mouse tracking and the Alt keys are switched
  // through control_fd, or not at all with -1 (a terminal not known to take them).
  KeyInput(int fd, bool terminal, int control_fd, MouseDriver& mouse,
           KeyDecoder decoder = KeyDecoder());

  bool from_terminal() const { return terminal_; }
  // Raw mode, Alt keys as ESC and the key and, with track_mouse, any-motion SGR
  // mouse reports. Idempotent.
  void start(bool track_mouse);
  // Puts raw mode back after a library changed the line mode.
  void reassert_raw_mode();
  // Tracking off, Alt keys and line mode as they were, unread terminal input dropped.
  void stop();
  // While started: the bytes stop() sends, and the line mode it puts back (or null).
  std::string leave_sequence() const;
  const termios* saved_mode() const { return started_ && mode_saved_ ? &saved_ : nullptr; }

  // Sleeps until input arrives, a signal comes or timeout_ms passes (-1: no
  // limit), then queues what arrived. also: one more descriptor to wake for;
  // its revents are set.
  void wait(int timeout_ms, pollfd* also = nullptr);

  // Some key waits, for a read of the keyboard alone.
  bool key_waiting() const { return !queue_.empty() || !after_mouse_.empty(); }
  // Some key waits that came before every mouse event still unread: for a poll
  // that reads the keyboard first and the mouse driver next, so that a key typed
  // during a click comes after the click.
  bool key_waiting_in_order();
  // The next byte take() gives starts a key and is Ctrl-C.
  bool break_waiting() const;
  size_t queued() const { return queue_.size() + after_mouse_.size(); }
  // A key of this character waits in the queue at position from or later.
  bool holds(uint8_t character, size_t from = 0) const;
  // Each true once after Ctrl-Z or Ctrl-L was typed on the terminal, or a
  // character that no PC key gives (the bell rings for it, as for a key with no use).
  bool take_suspend_request();
  bool take_repaint_request();
  bool take_bell_request();
  uint8_t take();
  // Some byte has come since the start: the input was not empty.
  bool received_any() const { return received_any_; }
  // The input has ended and every byte has been taken.
  bool exhausted() const { return ended_ && !key_waiting() && !decoder_.pending(); }

 private:
  void queue(const std::vector<DecodedInput>& decoded);
  void read_input(int timeout_ms, pollfd* also);
  void admit_keys_after_mouse();
  void take_bytes(const uint8_t* bytes, size_t count);
  int quiet_ms() const;  // since the last byte arrived

  int fd_;
  bool terminal_;
  int control_fd_;
  MouseDriver& mouse_;
  ClickHold click_;  // a left press waits here for its release before the driver sees it
  KeyDecoder decoder_;
  std::deque<uint8_t> queue_;
  std::deque<uint8_t> after_mouse_;  // keys typed after a mouse event not yet read
  bool inside_key_ = false;          // the last byte taken was the 00h of an extended key
  bool suspend_requested_ = false;
  bool repaint_requested_ = false;
  bool bell_requested_ = false;
  bool ended_ = false;
  bool received_any_ = false;
  bool started_ = false;
  bool tracking_ = false;
  std::chrono::steady_clock::time_point last_input_;
  bool mode_saved_ = false;
  termios saved_ = {};
  termios raw_ = {};
};

}  // namespace docwrap

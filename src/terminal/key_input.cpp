#include "terminal/key_input.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "terminal/terminal_signals.h"

namespace docwrap {

namespace {

constexpr uint8_t kCtrlL = 0x0C;
constexpr uint8_t kCtrlZ = 0x1A;
// xterm sends Alt with a letter as the letter's code with bit 7 set (Alt-F as
// U+00E6) unless asked for ESC and the letter; its own setting is saved and put back.
// One set-mode carries it and the mouse modes: button presses, releases and
// motion, reported in SGR form.
constexpr std::string_view kMetaEscapeOn = "\x1b[?1036s\x1b[?1036";
constexpr std::string_view kMouseModes = ";1000;1003;1006";
constexpr std::string_view kMouseOff = "\x1b[?1006;1003;1000l";
constexpr std::string_view kMetaEscapeOff = "\x1b[?1036r";

// Also while the program is being ended by a signal: tracking must go off.
void send(int fd, std::string_view text) {
  if (fd < 0) return;
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// The clicks' clock, in wrapping milliseconds.
uint32_t clock_ms() {
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

}  // namespace

KeyInput::KeyInput(int fd, bool terminal, int control_fd, MouseDriver& mouse, KeyDecoder decoder)
    : fd_(fd),
      terminal_(terminal),
      control_fd_(control_fd),
      mouse_(mouse),
      click_(mouse),
      decoder_(std::move(decoder)) {}

void KeyInput::start(bool track_mouse) {
  if (started_ || !terminal_) return;
  started_ = true;
  mode_saved_ = tcgetattr(fd_, &saved_) == 0;
  if (mode_saved_) {
    raw_ = saved_;
    // Every key as bytes: no echo, no line editing, no signals from Ctrl-C or
    // Ctrl-Z, no flow control, CR kept as CR.
    raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
    raw_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
    raw_.c_cc[VMIN] = 1;
    raw_.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSADRAIN, &raw_);
  }
  std::string modes(kMetaEscapeOn);
  if (track_mouse) modes += kMouseModes;
  send(control_fd_, modes + "h");
  tracking_ = track_mouse;
}

void KeyInput::reassert_raw_mode() {
  if (started_ && mode_saved_) tcsetattr(fd_, TCSADRAIN, &raw_);
}

void KeyInput::stop() {
  if (!started_) return;
  started_ = false;
  if (tracking_) send(control_fd_, kMouseOff);
  tracking_ = false;
  send(control_fd_, kMetaEscapeOff);
  // Ended in the background (kill %1 after a stop), the line mode and the typed
  // input are the shell's, which put its own mode back when the program stopped.
  // A terminal that is not the controlling one (under setsid) has no foreground.
  pid_t foreground = tcgetpgrp(fd_);
  bool background = foreground >= 0 && foreground != getpgrp();
  if (mode_saved_ && !background) tcsetattr(fd_, TCSAFLUSH, &saved_);
}

std::string KeyInput::leave_sequence() const {
  std::string bytes;
  if (!started_ || control_fd_ < 0) return bytes;
  if (tracking_) bytes += kMouseOff;
  bytes += kMetaEscapeOff;
  return bytes;
}

void KeyInput::wait(int timeout_ms, pollfd* also) {
  if (click_.holding()) {
    int left = static_cast<int>(click_.wait_left(clock_ms()));
    timeout_ms = timeout_ms < 0 ? left : std::min(timeout_ms, left);
  }
  read_input(timeout_ms, also);
  if (ended_) click_.let_through();
  click_.settle(clock_ms());
}

void KeyInput::read_input(int timeout_ms, pollfd* also) {
  std::vector<DecodedInput> decoded;
  if (!ended_ && decoder_.pending()) {
    // An unfinished prefix is settled once no byte has followed it for a while;
    // bytes already waiting continue it, however long the viewer was busy meanwhile.
    int left = std::max(KeyDecoder::kPrefixTimeoutMs - quiet_ms(), 0);
    timeout_ms = timeout_ms < 0 ? left : std::min(timeout_ms, left);
  }
  // After the end of input only the other descriptor and the signals wake the sleep.
  pollfd ready[2] = {{ended_ ? -1 : fd_, POLLIN, 0}, {-1, 0, 0}};
  if (also != nullptr) ready[1] = *also;
  int ready_count = terminal_signals::wait(ready, 2, timeout_ms);
  if (also != nullptr) also->revents = ready[1].revents;
  if (ended_) return;
  if (ready_count == 0 && decoder_.pending() && quiet_ms() >= KeyDecoder::kPrefixTimeoutMs) {
    decoder_.expire(decoded);
    queue(decoded);
    return;
  }
  if (ready_count <= 0 || ready[0].revents == 0) return;  // a signal, the time or the other
  uint8_t bytes[512];
  ssize_t got = read(fd_, bytes, sizeof bytes);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) {
    ended_ = true;
    decoder_.expire(decoded);
    queue(decoded);
    return;
  }
  last_input_ = std::chrono::steady_clock::now();
  take_bytes(bytes, static_cast<size_t>(got));
}

int KeyInput::quiet_ms() const {
  auto passed = std::chrono::steady_clock::now() - last_input_;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(passed).count());
}

void KeyInput::take_bytes(const uint8_t* bytes, size_t count) {
  received_any_ = true;
  if (!terminal_) {
    queue_.insert(queue_.end(), bytes, bytes + count);
    return;
  }
  std::vector<DecodedInput> decoded;
  for (size_t i = 0; i < count; ++i) decoder_.feed(bytes[i], decoded);
  queue(decoded);
}

void KeyInput::queue(const std::vector<DecodedInput>& decoded) {
  for (const DecodedInput& in : decoded) {
    bool behind_mouse = click_.holding() || mouse_.has_news() || !after_mouse_.empty();
    std::deque<uint8_t>& keys = behind_mouse ? after_mouse_ : queue_;
    switch (in.kind) {
      case DecodedInput::Kind::character:
        if (in.code == kCtrlZ) {
          suspend_requested_ = true;
        } else if (in.code == kCtrlL) {
          repaint_requested_ = true;
        } else {
          keys.push_back(in.code);
        }
        break;
      case DecodedInput::Kind::extended:
        keys.push_back(0x00);
        keys.push_back(in.code);
        break;
      case DecodedInput::Kind::unmapped:
        bell_requested_ = true;
        break;
      case DecodedInput::Kind::mouse:
        if (tracking_) click_.take(in.mouse, clock_ms());  // else the mouse is not installed
        break;
    }
  }
}

bool KeyInput::key_waiting_in_order() {
  if (!click_.holding() && !mouse_.has_news()) admit_keys_after_mouse();
  return !queue_.empty();
}

void KeyInput::admit_keys_after_mouse() {
  queue_.insert(queue_.end(), after_mouse_.begin(), after_mouse_.end());
  after_mouse_.clear();
}

bool KeyInput::break_waiting() const {
  const std::deque<uint8_t>& next = queue_.empty() ? after_mouse_ : queue_;
  return !inside_key_ && !next.empty() && next.front() == kBreak;
}

bool KeyInput::holds(uint8_t character, size_t from) const {
  bool inside = inside_key_;
  for (size_t i = 0; i < queued(); ++i) {
    uint8_t byte = i < queue_.size() ? queue_[i] : after_mouse_[i - queue_.size()];
    if (!inside && i >= from && byte == character) return true;
    inside = !inside && byte == 0x00;
  }
  return false;
}

bool KeyInput::take_suspend_request() {
  return std::exchange(suspend_requested_, false);
}

bool KeyInput::take_repaint_request() {
  return std::exchange(repaint_requested_, false);
}

bool KeyInput::take_bell_request() {
  return std::exchange(bell_requested_, false);
}

uint8_t KeyInput::take() {
  if (queue_.empty()) admit_keys_after_mouse();
  uint8_t byte = queue_.front();
  queue_.pop_front();
  inside_key_ = !inside_key_ && byte == 0x00;
  return byte;
}

}  // namespace docwrap

/*
 * Turns console events, or the bytes of a redirected input, into one queue of DOS key bytes, and
 * passes mouse reports through click_ to the mouse driver. wait() is where input comes in: it
 * reads whichever source there is and then settles any held press. Keys typed behind unread mouse
 * news are parked in after_mouse_ and join queue_ later, so the reader can keep keys and mouse in
 * their order of arrival. start() and stop() bracket the changed console mode.
 */
#include "windows/console_input.h"

#include <utility>

#include "windows/console_keys.h"

namespace docwrap {

namespace {

// Cut to 32 bits, the count wraps to 0 after about 49.7 days.
uint32_t clock_ms() {
  return static_cast<uint32_t>(GetTickCount64());
}

}  // namespace

ConsoleInput::ConsoleInput(MouseDriver& mouse)
    : in_(GetStdHandle(STD_INPUT_HANDLE)), mouse_(mouse), click_(mouse) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, which makes it the test for redirected
  // input.
  console_ = in_ != nullptr && in_ != INVALID_HANDLE_VALUE && GetConsoleMode(in_, &mode) != 0;
  pipe_ = !console_ && GetFileType(in_) == FILE_TYPE_PIPE;
  if (in_ == nullptr || in_ == INVALID_HANDLE_VALUE) ended_ = true;
}

void ConsoleInput::start(bool track_mouse) {
  // A second start() must not get past here: it would save the viewer's own mode as the one to
  // restore.
  if (started_ || !console_) return;
  GetConsoleMode(in_, &saved_mode_);
  // Without processed input Ctrl-C arrives as a key; quick edit would take the mouse's events.
  DWORD mode = ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT;
  if (track_mouse) mode |= ENABLE_MOUSE_INPUT;
  SetConsoleMode(in_, mode);
  tracking_ = track_mouse;
  started_ = true;
}

void ConsoleInput::stop() {
  if (!started_) return;
  started_ = false;
  // The extended flag has to accompany the saved mode, or the console ignores the quick edit
  // setting in it.
  SetConsoleMode(in_, saved_mode_ | ENABLE_EXTENDED_FLAGS);
}

void ConsoleInput::wait(DWORD timeout_ms) {
  // A held press shortens the sleep: with a timeout of 1000 and 120 ms left on the press, the wait
  // is 120 ms.
  if (click_.holding()) {
    const DWORD left = click_.wait_left(clock_ms());
    if (timeout_ms == INFINITE || left < timeout_ms) timeout_ms = left;
  }
  if (console_) {
    if (WaitForSingleObject(in_, timeout_ms) == WAIT_OBJECT_0) read_console();
  } else if (!ended_) {
    read_stream(timeout_ms);
  }
  // Once input has ended no release can follow, so a held press is not kept back any longer.
  if (ended_) click_.let_through();
  click_.settle(clock_ms());
}

void ConsoleInput::read_console() {
  INPUT_RECORD records[64];
  DWORD count = 0;
  DWORD waiting = 0;
  // The count is checked first because ReadConsoleInputW blocks when no event is waiting.
  while (GetNumberOfConsoleInputEvents(in_, &waiting) && waiting > 0 &&
         ReadConsoleInputW(in_, records, 64, &count) && count > 0) {
    for (DWORD i = 0; i < count; ++i) take_record(records[i]);
  }
}

// A pipe is only read when it holds something, so that a wait of 0 never blocks;
// a file or device is read as it comes.
void ConsoleInput::read_stream(DWORD timeout_ms) {
  if (pipe_ && timeout_ms != INFINITE) {
    DWORD available = 0;
    if (!PeekNamedPipe(in_, nullptr, 0, nullptr, &available, nullptr)) {
      // A pipe that cannot be looked into (wine's for a Unix pipe) is read as it comes.
      if (GetLastError() == ERROR_BROKEN_PIPE) {
        ended_ = true;
        return;
      }
      pipe_ = false;
    } else if (available == 0) {
      // An empty pipe is not waited on but looked at again by the next call, so a wait of 1000 ms
      // may return after 50 with nothing queued.
      if (timeout_ms > 0) Sleep(timeout_ms < 50 ? timeout_ms : 50);
      return;
    }
  }
  uint8_t bytes[512];
  DWORD got = 0;
  if (!ReadFile(in_, bytes, sizeof bytes, &got, nullptr) || got == 0) {
    ended_ = true;
    return;
  }
  received_any_ = true;
  queue_.insert(queue_.end(), bytes, bytes + got);
}

void ConsoleInput::take_record(const INPUT_RECORD& record) {
  switch (record.EventType) {
    case KEY_EVENT: {
      const DosKey key = dos_key(record.Event.KeyEvent);
      const WORD repeats = record.Event.KeyEvent.wRepeatCount > 0
                               ? record.Event.KeyEvent.wRepeatCount
                               : static_cast<WORD>(1);
      for (WORD i = 0; i < repeats; ++i) {
        if (key.kind == DosKey::Kind::character) push_key(key.code, false);
        if (key.kind == DosKey::Kind::extended) push_key(key.code, true);
        if (key.kind == DosKey::Kind::unmapped) bell_requested_ = true;
      }
      break;
    }
    case MOUSE_EVENT:
      if (!tracking_) break;  // the mouse is not installed
      for (const MouseReport& report :
           console_mouse_.reports(record.Event.MouseEvent, origin_column_, origin_row_)) {
        click_.take(report, clock_ms());
      }
      break;
    case WINDOW_BUFFER_SIZE_EVENT:
      resized_ = true;
      break;
    default:
      break;
  }
}

void ConsoleInput::push_key(uint8_t byte, bool extended) {
  received_any_ = true;
  // Once one key is parked, later ones must follow it there even if the mouse news has been read
  // meanwhile, or they would overtake it.
  const bool behind_mouse = click_.holding() || mouse_.has_news() || !after_mouse_.empty();
  std::deque<uint8_t>& keys = behind_mouse ? after_mouse_ : queue_;
  if (extended) keys.push_back(0x00);
  keys.push_back(byte);
}

bool ConsoleInput::key_waiting_in_order() {
  if (!click_.holding() && !mouse_.has_news()) admit_keys_after_mouse();
  return !queue_.empty();
}

void ConsoleInput::admit_keys_after_mouse() {
  queue_.insert(queue_.end(), after_mouse_.begin(), after_mouse_.end());
  after_mouse_.clear();
}

bool ConsoleInput::break_waiting() const {
  // Only the next byte to be taken counts. After the 00h of an extended key, 03h is a scan code
  // and not Ctrl-C, which inside_key_ rules out.
  const std::deque<uint8_t>& next = queue_.empty() ? after_mouse_ : queue_;
  return !inside_key_ && !next.empty() && next.front() == kBreak;
}

uint8_t ConsoleInput::take() {
  // Needs key_waiting() to be true, since front() of an empty deque is undefined. Parked keys are
  // let in here even while mouse news is unread.
  if (queue_.empty()) admit_keys_after_mouse();
  const uint8_t byte = queue_.front();
  queue_.pop_front();
  // For 00h 48h the first take sets the flag and the second clears it; a second byte of 00h clears
  // it as well.
  inside_key_ = !inside_key_ && byte == 0x00;
  return byte;
}

bool ConsoleInput::take_bell_request() {
  return std::exchange(bell_requested_, false);
}

bool ConsoleInput::take_resize() {
  return std::exchange(resized_, false);
}

}  // namespace docwrap

#include "terminal/terminal_display.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "terminal/terminal_signals.h"

namespace docwrap {

namespace {

bool same_size(const winsize& a, const winsize& b) {
  return a.ws_row == b.ws_row && a.ws_col == b.ws_col;
}

}  // namespace

bool TerminalDisplay::open(int fd, const TerminalStrings& strings, bool quiet_line_mode, bool grow,
                           bool own) {
  if (strings.cursor_to.empty()) return false;
  fd_ = fd;
  const int flags = own ? fcntl(fd, F_GETFL) : -1;
  nonblocking_ = flags != -1 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
  if (quiet_line_mode && tcgetattr(fd, &saved_mode_) == 0) {
    termios quiet = saved_mode_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    tcsetattr(fd, TCSADRAIN, &quiet);
    line_mode_changed_ = true;
  }
  termios output = {};
  const bool newline_returns =
      tcgetattr(fd, &output) == 0 && (output.c_oflag & OPOST) != 0 && (output.c_oflag & ONLCR) != 0;
  writer_.emplace(strings, newline_returns);
  take_size();
  bell_due_ = false;
  // The first frame takes these along, unless the terminal is asked to grow: it may start now.
  out_ = strings.enter_screen + strings.enable_line_drawing;
  asked_ = {};
  const int rows = writer_->rows(), columns = writer_->columns();
  // The terminal may follow or not; a change of size comes as any other would.
  if (grow && (rows < FrameWriter::kLeastRows || columns < FrameWriter::kLeastColumns)) {
    if (ioctl(fd_, TIOCGWINSZ, &found_) == 0) {
      asked_ = found_;
      asked_.ws_row = static_cast<unsigned short>(std::max(rows, TextScreen::kRows));
      asked_.ws_col = static_cast<unsigned short>(std::max(columns, TextScreen::kColumns));
      out_ += size_request(asked_);
    }
    send();
  }
  return true;
}

std::string TerminalDisplay::size_request(const winsize& size) {
  return "\x1b[8;" + std::to_string(size.ws_row) + ";" + std::to_string(size.ws_col) + "t";
}

void TerminalDisplay::close() {
  if (fd_ >= 0) {
    // The terminal is given back as it was, and every byte of the leave is waited for.
    const int flags = nonblocking_ ? fcntl(fd_, F_GETFL) : -1;
    if (flags != -1) fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    nonblocking_ = false;
    out_ = writer_->leave_bytes();
    // The old size back, unless someone chose another since; a terminal that
    // has not followed the request yet may still do so.
    winsize now = {};
    if (asked_.ws_row != 0 && ioctl(fd_, TIOCGWINSZ, &now) == 0 &&
        (same_size(now, asked_) || same_size(now, found_))) {
      out_ += size_request(found_);
    }
    asked_ = {};
    send(true);
    if (line_mode_changed_) tcsetattr(fd_, TCSAFLUSH, &saved_mode_);
  }
  line_mode_changed_ = false;
  fd_ = -1;
}

// Prepared before any crash, so the line drawing may be on by then.
std::string TerminalDisplay::leave_sequence() const {
  if (!active()) return "";
  std::string bytes = writer_->strings().line_drawing_off + writer_->leave_bytes();
  if (asked_.ws_row != 0) bytes += size_request(found_);
  return bytes;
}

void TerminalDisplay::take_size() {
  winsize size = {};
  const TerminalStrings& strings = writer_->strings();
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    writer_->set_size(size.ws_col, size.ws_row);
  } else {
    writer_->set_size(strings.entry_columns > 0 ? strings.entry_columns : TextScreen::kColumns,
                      strings.entry_rows > 0 ? strings.entry_rows : FrameWriter::kLeastRows);
  }
}

bool TerminalDisplay::size_changed() const {
  winsize size = {};
  if (!active() || ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return false;
  return size.ws_row != writer_->rows() || size.ws_col != writer_->columns();
}

void TerminalDisplay::resize() {
  if (active()) take_size();
}

void TerminalDisplay::ring() {
  if (active()) bell_due_ = true;
}

void TerminalDisplay::repaint() {
  if (active()) writer_->forget();
}

void TerminalDisplay::paint(const TextScreen& model) {
  if (!active()) return;
  if (bell_due_) {
    const std::string& bell = writer_->strings().ring_bell;
    out_ += bell.empty() ? "\a" : bell;
  }
  bell_due_ = false;
  writer_->frame(model, out_);
  send();
}

// A frame gives up when an ending signal comes; giving the terminal back does not.
void TerminalDisplay::send(bool to_the_end) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(out_.data());
  if (to_the_end) {
    size_t done = 0;
    while (done < out_.size()) {
      const ssize_t written = ::write(fd_, bytes + done, out_.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      done += static_cast<size_t>(written);
    }
  } else if (nonblocking_) {
    write_unheld(fd_, bytes, out_.size());
  } else {
    write_fully(fd_, bytes, out_.size());
  }
  out_.clear();
}

}  // namespace docwrap

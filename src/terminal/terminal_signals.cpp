#include "terminal/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace docwrap::terminal_signals {

namespace {

volatile sig_atomic_t g_ending = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_suspend = 0;
volatile sig_atomic_t g_continued = 0;
bool g_installed = false;
sigset_t g_open;    // the mask while sleeping
sigset_t g_before;  // the mask install() found

void on_ending(int signal_number) {
  if (g_ending == 0) g_ending = signal_number;
}
void on_resize(int) {
  g_resized = 1;
}
void on_suspend(int) {
  g_suspend = 1;
}
void on_continue(int) {
  g_continued = 1;
}
void on_child(int) {}  // only to wake a sleep

// The restore a crash signal's handler writes, in fixed storage: two buffers, so
// that the one the handler may read is never the one being filled.
struct CrashRestore {
  int fd = -1;
  char bytes[kCrashRestoreMax];
  size_t length = 0;
  bool has_mode = false;
  termios mode = {};
};
CrashRestore g_restore[2];
volatile sig_atomic_t g_restore_ready = 0;  // the index the handler reads

struct sigaction g_found[NSIG];  // what install() replaced, by signal number
bool g_changed[NSIG] = {};

// The program's own fault (or a kill that names one): the terminal back at
// once, then the action found at install (the default: a core dump and the
// signal's exit status) ends the program.
void on_crash(int signal_number) {
  int saved_errno = errno;
  const CrashRestore& restore = g_restore[g_restore_ready];
  if (restore.fd >= 0) {
    int flags = fcntl(restore.fd, F_GETFL);  // a full terminal is waited for, as at any end
    if (flags != -1 && (flags & O_NONBLOCK) != 0) fcntl(restore.fd, F_SETFL, flags & ~O_NONBLOCK);
    for (size_t done = 0; done < restore.length;) {
      ssize_t n = ::write(restore.fd, restore.bytes + done, restore.length - done);
      if (n <= 0 && errno != EINTR) break;
      if (n > 0) done += static_cast<size_t>(n);
    }
    if (restore.has_mode) tcsetattr(restore.fd, TCSANOW, &restore.mode);
  }
  sigaction(signal_number, &g_found[signal_number], nullptr);
  errno = saved_errno;
  raise(signal_number);
}

// The signals with a handling of their own; all but the ignored ones are held back.
struct Handled {
  int signal_number;
  void (*handler)(int);
};
const Handled kHandled[] = {
    {SIGWINCH, on_resize}, {SIGTSTP, on_suspend}, {SIGCONT, on_continue},
    {SIGCHLD, on_child},   {SIGPIPE, SIG_IGN},    {SIGXFSZ, SIG_IGN},
};
// Raised by a fault of the program itself: never held back, which would make
// the kernel end the program with the terminal still taken.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Whose default action is to stop, to ignore, or that no handler can catch.
constexpr int kNotEnding[] = {SIGKILL, SIGSTOP, SIGTTIN, SIGTTOU, SIGURG};

template <size_t N>
bool among(const int (&list)[N], int signal_number) {
  for (int s : list) {
    if (s == signal_number) return true;
  }
  return false;
}

// How install() handles a signal: every one whose default action ends the
// program (SIGTERM, SIGPWR, the real-time signals, ...) sets the ending flag.
void (*handler_for(int signal_number))(int) {
  for (const Handled& h : kHandled) {
    if (h.signal_number == signal_number) return h.handler;
  }
  if (among(kCrashSignals, signal_number)) return on_crash;
  if (among(kNotEnding, signal_number)) return nullptr;
  return on_ending;
}

bool held_back(int signal_number) {
  void (*handler)(int) = handler_for(signal_number);
  return handler != nullptr && handler != SIG_IGN && handler != on_crash;
}

bool take(volatile sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

// The handlers first, then the mask, so that restore() can let a signal held
// back meanwhile reach a handler that only sets a flag.
// Every signal from 1 up is looked at, the real-time ones included; numbers the C
// library keeps for itself refuse a handler and stay as they are.
void install() {
  if (g_installed) return;
  g_installed = true;
  sigset_t held;
  sigemptyset(&held);
  for (int s = 1; s < NSIG; ++s) {
    void (*handler)(int) = handler_for(s);
    if (handler == nullptr) continue;
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a sleeping poll or write must return. A crash signal raised
    // again from its handler must not wait for the handler's end.
    action.sa_flags = handler == on_crash ? SA_NODEFER : 0;
    g_changed[s] = sigaction(s, &action, &g_found[s]) == 0;
    if (g_changed[s] && held_back(s)) sigaddset(&held, s);
  }
  pthread_sigmask(SIG_BLOCK, &held, &g_before);
  g_open = g_before;
  for (int s = 1; s < NSIG; ++s) {
    if (sigismember(&held, s) == 1) sigdelset(&g_open, s);
  }
}

void restore() {
  if (!g_installed) return;
  g_installed = false;
  pthread_sigmask(SIG_SETMASK, &g_before, nullptr);
  for (int s = NSIG; s-- > 1;) {
    if (g_changed[s]) sigaction(s, &g_found[s], nullptr);
    g_changed[s] = false;
  }
  prepare_crash_restore(-1, {}, nullptr);
  g_ending = 0;
  g_resized = 0;
  g_suspend = 0;
  g_continued = 0;
}

bool installed() {
  return g_installed;
}

void prepare_crash_restore(int fd, std::string_view bytes, const termios* mode) {
  CrashRestore& next = g_restore[1 - g_restore_ready];
  next.fd = fd;
  next.length = std::min(bytes.size(), sizeof next.bytes);
  if (next.length > 0) std::memcpy(next.bytes, bytes.data(), next.length);
  next.has_mode = mode != nullptr;
  if (mode != nullptr) next.mode = *mode;
  g_restore_ready = 1 - g_restore_ready;
}

const sigset_t* open_mask() {
  return &g_open;
}

int ending_signal() {
  return g_ending;
}

bool take_resize() {
  return take(g_resized);
}

bool take_suspend() {
  return take(g_suspend);
}

bool take_continue() {
  return take(g_continued);
}

// SIGTSTP's own default action stops the program, and the kernel drops it in an
// orphaned process group, where nothing could continue the program.
void stop_program() {
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours = {};
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  // Every held-back signal comes in: SIGCONT's flag is set before this returns,
  // and an ending signal sent to the stopped program (kill %1) is not missed.
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, &g_open, &before);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

TerminalModesFromBackground::TerminalModesFromBackground() {
  sigset_t tty_output;
  sigemptyset(&tty_output);
  sigaddset(&tty_output, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &tty_output, &before_);
}

TerminalModesFromBackground::~TerminalModesFromBackground() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

int wait(pollfd* fds, nfds_t count, int timeout_ms) {
  if (!g_installed) return poll(fds, count, timeout_ms);
  timespec timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  return ppoll(fds, count, timeout_ms < 0 ? nullptr : &timeout, &g_open);
}

}  // namespace docwrap::terminal_signals

namespace docwrap {

namespace {

// One write(2) with the held-back signals let in, so that an ending signal can
// interrupt a write that blocks.
ssize_t interruptible_write(int fd, const uint8_t* bytes, size_t count) {
  if (!terminal_signals::installed()) return ::write(fd, bytes, count);
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, terminal_signals::open_mask(), &before);
  ssize_t n = -1;
  errno = EINTR;
  if (terminal_signals::ending_signal() == 0) n = ::write(fd, bytes, count);
  int saved = errno;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = saved;
  return n;
}

}  // namespace

size_t write_fully(int fd, const uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = interruptible_write(fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR && terminal_signals::ending_signal() == 0) continue;
    break;
  }
  return done;
}

size_t write_unheld(int fd, const uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count && terminal_signals::ending_signal() == 0) {
    ssize_t n = ::write(fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      terminal_signals::wait(&ready, 1, -1);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  return done;
}

}  // namespace docwrap

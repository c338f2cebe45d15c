#include "platform/terminal_signals.h"

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>

namespace docwrap::terminal_signals {

namespace {

volatile sig_atomic_t g_ending = 0;
volatile sig_atomic_t g_resized = 0;
bool g_installed = false;
sigset_t g_held;    // the signals held back outside wait() and write_fully()
sigset_t g_open;    // the mask while sleeping
sigset_t g_before;  // the mask install() found

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Every signal whose handling install() changes, with what it found.
constexpr int kHandled[] = {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGPIPE, SIGXFSZ};
struct sigaction g_found[sizeof kHandled / sizeof kHandled[0]];

void on_ending(int signal_number) {
  if (g_ending == 0) g_ending = signal_number;
}
void on_resize(int) {
  g_resized = 1;
}

void (*handler_of(int signal_number))(int) {
  if (signal_number == SIGWINCH) return on_resize;
  if (signal_number == SIGPIPE || signal_number == SIGXFSZ) return SIG_IGN;
  return on_ending;
}

}  // namespace

// The handlers first, then the mask, so that restore() can let a signal held
// back meanwhile reach a handler that only sets a flag.
void install() {
  if (g_installed) return;
  g_installed = true;
  for (size_t i = 0; i < std::size(kHandled); ++i) {
    struct sigaction action = {};
    action.sa_handler = handler_of(kHandled[i]);
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a sleeping poll or write must return
    sigaction(kHandled[i], &action, &g_found[i]);
  }
  sigemptyset(&g_held);
  sigaddset(&g_held, SIGWINCH);
  for (int s : kEndingSignals) sigaddset(&g_held, s);
  pthread_sigmask(SIG_BLOCK, &g_held, &g_before);
  g_open = g_before;
  sigdelset(&g_open, SIGWINCH);
  for (int s : kEndingSignals) sigdelset(&g_open, s);
}

void restore() {
  if (!g_installed) return;
  g_installed = false;
  pthread_sigmask(SIG_SETMASK, &g_before, nullptr);
  for (size_t i = std::size(kHandled); i-- > 0;) sigaction(kHandled[i], &g_found[i], nullptr);
  g_ending = 0;
  g_resized = 0;
}

bool installed() {
  return g_installed;
}

const sigset_t* open_mask() {
  return &g_open;
}

int ending_signal() {
  return g_ending;
}

bool take_resize() {
  if (g_resized == 0) return false;
  g_resized = 0;
  return true;
}

int wait(pollfd* fds, nfds_t count, int timeout_ms) {
  if (!g_installed) return poll(fds, count, timeout_ms);
  timespec timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  return ppoll(fds, count, timeout_ms < 0 ? nullptr : &timeout, &g_open);
}

bool wait_child(pid_t child, int& status) {
  pid_t ended = -1;
  if (!g_installed) {
    while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    return ended == child;
  }
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, &g_open, &before);
  while (g_ending == 0 && (ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return ended == child;
}

}  // namespace docwrap::terminal_signals

namespace docwrap {

namespace {

// One write(2) with the held-back signals let in, so that an ending signal can
// interrupt a write that blocks (a printer command that stopped reading).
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

WriteResult write_fully(int fd, const uint8_t* bytes, uint16_t count) {
  uint16_t done = 0;
  while (done < count) {
    ssize_t n = interruptible_write(fd, bytes + done, count - done);
    if (n > 0) {
      done = static_cast<uint16_t>(done + n);
      continue;
    }
    if (n < 0 && errno == EINTR && terminal_signals::ending_signal() == 0) continue;
    break;
  }
  return {done > 0 || count == 0, done};
}

}  // namespace docwrap

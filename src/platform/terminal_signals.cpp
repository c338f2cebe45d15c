#include "platform/terminal_signals.h"

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <iterator>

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

// Every signal whose handling install() changes; all but the ignored ones are held back.
struct Handled {
  int signal_number;
  void (*handler)(int);
};
const Handled kHandled[] = {
    {SIGTERM, on_ending},   {SIGHUP, on_ending},  {SIGINT, on_ending},   {SIGQUIT, on_ending},
    {SIGUSR1, on_ending},   {SIGUSR2, on_ending}, {SIGALRM, on_ending},  {SIGVTALRM, on_ending},
    {SIGPROF, on_ending},   {SIGXCPU, on_ending}, {SIGWINCH, on_resize}, {SIGTSTP, on_suspend},
    {SIGCONT, on_continue}, {SIGCHLD, on_child},  {SIGPIPE, SIG_IGN},    {SIGXFSZ, SIG_IGN},
};
struct sigaction g_found[std::size(kHandled)];  // what install() replaced

bool take(volatile sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

// The handlers first, then the mask, so that restore() can let a signal held
// back meanwhile reach a handler that only sets a flag.
void install() {
  if (g_installed) return;
  g_installed = true;
  for (size_t i = 0; i < std::size(kHandled); ++i) {
    struct sigaction action = {};
    action.sa_handler = kHandled[i].handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a sleeping poll or write must return
    sigaction(kHandled[i].signal_number, &action, &g_found[i]);
  }
  sigset_t held;
  sigemptyset(&held);
  for (const Handled& h : kHandled) {
    if (h.handler != SIG_IGN) sigaddset(&held, h.signal_number);
  }
  pthread_sigmask(SIG_BLOCK, &held, &g_before);
  g_open = g_before;
  for (const Handled& h : kHandled) {
    if (h.handler != SIG_IGN) sigdelset(&g_open, h.signal_number);
  }
}

void restore() {
  if (!g_installed) return;
  g_installed = false;
  pthread_sigmask(SIG_SETMASK, &g_before, nullptr);
  for (size_t i = std::size(kHandled); i-- > 0;) {
    sigaction(kHandled[i].signal_number, &g_found[i], nullptr);
  }
  g_ending = 0;
  g_resized = 0;
  g_suspend = 0;
  g_continued = 0;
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

// The signals a terminal program answers: the requests to end (every signal
// whose default action ends the program: SIGTERM, SIGHUP, SIGINT, SIGPWR, the
// real-time signals, ...), window-size changes, suspension and continuation,
// and the end of a child. The handlers only set flags. The signals are held back
// except while the program sleeps in wait() or writes in write_fully() (a
// non-blocking write never sleeps: write_unheld() waits in wait()), so none
// can slip in between the test of a flag and the sleep. The crash signals
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) are never held
// back: their handler gives the terminal back as prepare_crash_restore() last
// said, then the signal's own action ends the program.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/pc.h"

namespace docwrap::terminal_signals {

// Installs the handlers and holds the signals back; SIGPIPE and SIGXFSZ are
// ignored so that a printer command that went away, or a file that reached the
// size limit, shows as a failed write. Idempotent.
void install();
// The handlers and the signal mask as install() found them; the flags cleared.
void restore();
bool installed();

// The most bytes a crash restore holds.
inline constexpr size_t kCrashRestoreMax = 512;
// What the crash handler writes to fd to give the terminal back, and the line
// mode it sets there (null: none); fd -1 for nothing. Copied into fixed storage,
// as the handler may only write.
void prepare_crash_restore(int fd, std::string_view bytes, const termios* mode);

// The signal that asked the program to end, or 0.
int ending_signal();
// Each true once after the signal: a change of the window size, a request to
// suspend (SIGTSTP), a continuation after a stop (SIGCONT).
bool take_resize();
bool take_suspend();
bool take_continue();

// Stops the program as SIGTSTP would, and returns once it is continued; where no
// job control can continue it (an orphaned process group) it returns at once.
// An ending signal that came meanwhile has set its flag by then.
void stop_program();

// While it lives, SIGTTOU is held back: the terminal's modes can then be put back
// from the background (kill %1 on a stopped program), where setting them would
// otherwise stop the program half way.
class TerminalModesFromBackground {
 public:
  TerminalModesFromBackground();
  ~TerminalModesFromBackground();
  TerminalModesFromBackground(const TerminalModesFromBackground&) = delete;
  TerminalModesFromBackground& operator=(const TerminalModesFromBackground&) = delete;

 private:
  sigset_t before_;
};

// The signal mask while the program sleeps or writes: the held-back signals let in.
const sigset_t* open_mask();

// poll(2) with the signals let in: -1 with errno EINTR when one arrived (a
// child's end among them).
int wait(pollfd* fds, nfds_t count, int timeout_ms);

}  // namespace docwrap::terminal_signals

namespace docwrap {

// Writes all bytes, retrying after interruptions, and gives up early only when
// an ending signal arrives or the write fails; the number written.
size_t write_fully(int fd, const uint8_t* bytes, size_t count);
// The same for a descriptor in non-blocking mode: its write() never sleeps, so the
// signals stay held there, and a full terminal is waited for in wait(), which lets
// them in. Two system calls fewer a frame.
size_t write_unheld(int fd, const uint8_t* bytes, size_t count);

}  // namespace docwrap

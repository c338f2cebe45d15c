#include "terminal/terminal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace docwrap {
namespace {

namespace signals = terminal_signals;

// Lets the held-back signals in for a moment, as a sleep for input does.
void let_signals_in() {
  signals::wait(nullptr, 0, 0);
}

class TerminalSignals : public testing::Test {
 protected:
  void SetUp() override { signals::install(); }
  void TearDown() override { signals::restore(); }
};

TEST_F(TerminalSignals, AnEndingSignalWaitsForTheNextSleepAndTheFirstOneCounts) {
  raise(SIGTERM);
  EXPECT_EQ(signals::ending_signal(), 0);
  let_signals_in();
  EXPECT_EQ(signals::ending_signal(), SIGTERM);
  raise(SIGHUP);
  let_signals_in();
  EXPECT_EQ(signals::ending_signal(), SIGTERM);
}

TEST_F(TerminalSignals, AResizeIsTakenOnce) {
  EXPECT_FALSE(signals::take_resize());
  raise(SIGWINCH);
  raise(SIGWINCH);
  let_signals_in();
  EXPECT_TRUE(signals::take_resize());
  EXPECT_FALSE(signals::take_resize());
  EXPECT_EQ(signals::ending_signal(), 0);
}

TEST_F(TerminalSignals, SuspendAndContinueAreTakenOnceAndEndNothing) {
  raise(SIGTSTP);
  let_signals_in();
  EXPECT_TRUE(signals::take_suspend());
  EXPECT_FALSE(signals::take_suspend());
  raise(SIGCONT);
  let_signals_in();
  EXPECT_TRUE(signals::take_continue());
  EXPECT_FALSE(signals::take_continue());
  EXPECT_EQ(signals::ending_signal(), 0);
}

TEST_F(TerminalSignals, EveryEndingSignalEndsWithItsOwnNumber) {
  for (int s : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGINT, SIGPWR,
                SIGIO, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX}) {
    signals::restore();
    signals::install();
    raise(s);
    let_signals_in();
    EXPECT_EQ(signals::ending_signal(), s) << strsignal(s);
  }
}

// A crash signal, held back or not, first writes the prepared restore, then ends
// the program as its default action does: killed by that signal.
TEST(TerminalSignalsCrash, GivesTheTerminalBackThenEndsByTheSignal) {
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
      signal(s, SIG_DFL);  // not a sanitizer's handler: the default is what is found
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      signals::install();
      signals::prepare_crash_restore(fds[1], "given back", nullptr);
      raise(s);
      _exit(0);
    }
    close(fds[1]);
    char got[32] = {};
    ssize_t n = read(fds[0], got, sizeof got - 1);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(std::string(got, n > 0 ? size_t(n) : 0), "given back") << strsignal(s);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == s) << strsignal(s);
  }
}

// A child's end wakes a sleep, even when it came before the sleep began.
TEST_F(TerminalSignals, AChildsEndWakesTheSleep) {
  pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, WNOWAIT | WEXITED);  // it has ended; SIGCHLD waits, held back
  errno = 0;
  EXPECT_EQ(signals::wait(nullptr, 0, 5000), -1);
  EXPECT_EQ(errno, EINTR);
  waitpid(child, &status, 0);
}

// Runs stop_program() in a child in a process group of its own; the parent sees
// whether it stopped, continues it, and gets its exit status.
struct StopOutcome {
  bool stopped;
  int exit_status;
};

StopOutcome stop_in_child(bool orphaned) {
  pid_t child = fork();
  if (child == 0) {
    if (orphaned) {
      setsid();  // its parent is in another session: nothing there can continue it
    } else {
      setpgid(0, 0);
    }
    signals::install();
    signals::stop_program();
    _exit(signals::take_continue() ? 3 : 0);
  }
  StopOutcome outcome{false, -1};
  int status = 0;
  waitpid(child, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    outcome.stopped = true;
    kill(child, SIGCONT);
    waitpid(child, &status, 0);
  }
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  return outcome;
}

TEST(TerminalSignalsStop, StopsAndReturnsOnceContinued) {
  StopOutcome outcome = stop_in_child(false);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.exit_status, 3);  // and the continuation was noted
}

TEST(TerminalSignalsStop, ReturnsAtOnceWhereNothingCouldContinueIt) {
  StopOutcome outcome = stop_in_child(true);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(outcome.exit_status, 0);
}

void on_user_hangup(int) {}

TEST(TerminalSignalsRestore, PutsBackTheHandlersAndTheMaskAndClearsTheFlags) {
  struct sigaction mine = {};
  mine.sa_handler = on_user_hangup;
  sigaction(SIGHUP, &mine, nullptr);
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, nullptr, &before);

  signals::install();
  raise(SIGHUP);
  let_signals_in();
  signals::restore();

  struct sigaction now = {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, on_user_hangup);
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  EXPECT_EQ(sigismember(&after, SIGTERM), sigismember(&before, SIGTERM));
  EXPECT_EQ(signals::ending_signal(), 0);
  EXPECT_FALSE(signals::installed());
  signal(SIGHUP, SIG_DFL);
}

// A signal held back until the end reaches the flag, not the default action.
TEST(TerminalSignalsRestore, ASignalHeldBackAtTheEndDoesNotKill) {
  EXPECT_EXIT(
      {
        signals::install();
        raise(SIGTERM);
        signals::restore();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace docwrap

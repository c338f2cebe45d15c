/*
 * Raises real signals in the test process to check that, once installed, the handlers hold them
 * back until a wait lets them in, and then just set flags. A raised signal stays pending,
 * let_signals_in opens the gate briefly, and ending_signal or take_resize reports what came. This
 * state belongs to the whole process, so install must be paired with restore.
 */
#include "platform/terminal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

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
  // Ordinary signals do not queue: two raised while blocked become one pending signal.
  raise(SIGWINCH);
  raise(SIGWINCH);
  let_signals_in();
  EXPECT_TRUE(signals::take_resize());
  EXPECT_FALSE(signals::take_resize());
  EXPECT_EQ(signals::ending_signal(), 0);
}

TEST_F(TerminalSignals, WaitingForAChildGivesUpWhenAnEndingSignalArrives) {
  pid_t child = fork();
  if (child == 0) {
    // The child signals its parent and then stays alive, so wait_child can return only because of
    // the signal. If SIGHUP comes before the wait starts, it stays pending and is not lost.
    kill(getppid(), SIGHUP);
    pause();
    _exit(0);
  }
  int status = 0;
  EXPECT_FALSE(signals::wait_child(child, status));
  EXPECT_EQ(signals::ending_signal(), SIGHUP);
  // The child is still running and must be ended and reaped here. SIGKILL works whatever signal
  // mask it inherited.
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
}

// Does nothing: the test only compares its address.
void on_user_hangup(int) {}

TEST(TerminalSignalsRestore, PutsBackTheHandlersAndTheMaskAndClearsTheFlags) {
  struct sigaction mine = {};
  mine.sa_handler = on_user_hangup;
  sigaction(SIGHUP, &mine, nullptr);
  sigset_t before;
  // With no new set given, this call just reads the current mask.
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

/*
 * Owns a child process and both ends of its pseudo-terminal, and judges from outside when the
 * child has finished reacting. Keys go in through the master end and output is counted there,
 * while the slave end stays open so that unread input can be seen. The process id doubles as the
 * ownership mark: it is -1 once the child has been reaped, and otherwise the destructor kills and
 * reaps it.
 */
#include "driver/pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "driver/proc_stats.h"

namespace docwrap::bench {

namespace {

constexpr auto kSettleLimit = std::chrono::seconds(10);

// Runs in the forked child and must not return into the parent's code. It leaves through _exit,
// which skips the exit handlers and stream buffers copied from the parent.
[[noreturn]] void exec_child(int slave, const std::vector<std::string>& argv,
                             const std::vector<std::string>& env, const std::string& dir) {
  // Only a session leader without a controlling terminal can acquire one, so setsid has to come
  // before the ioctl.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
  if (slave > 2) close(slave);
  if (chdir(dir.c_str()) != 0) _exit(126);
  std::vector<char*> args, vars;
  // The arrays point into the strings of argv and env, which stay alive until exec replaces the
  // process.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
  args.push_back(nullptr);
  vars.push_back(nullptr);
  execvpe(args[0], args.data(), vars.data());
  _exit(127);
}

}  // namespace

PtyChild::PtyChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& dir) {
  winsize size = {};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // Taken before fork, so process creation and exec count towards the first frame.
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork");
  if (pid_ == 0) {
    close(master_);
    exec_child(slave_, argv, env, dir);
  }
  // Set in the parent after the fork, so helpers started later do not inherit the terminal.
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // read_available reads until nothing is left, which would block on a blocking descriptor.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyChild::~PtyChild() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(master_);
  close(slave_);
}

// The terminal may accept only part of the bytes, so the accepted part is dropped and the rest is
// tried again. A full input queue means another attempt, not a failure.
void PtyChild::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) throw std::runtime_error("cannot write to the pseudo-terminal");
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// On the slave this counts keys the program has not taken; on the master, output not yet read
// here. A failed query counts as empty.
int PtyChild::queued(int fd) const {
  int count = 0;
  return ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

// Adds to out without resetting it, so a caller can gather several bursts. The arrival time is
// renewed with each chunk, and the result tells whether anything came.
bool PtyChild::read_available(Output& out) {
  char buffer[65536];
  bool got = false;
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      out.bytes += static_cast<uint64_t>(n);
      out.last = Clock::now();
      got = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return got;
  }
}

PtyChild::Output PtyChild::settle() {
  Output out;
  // A key that causes no output still needs a valid time, so it starts as the moment of the call.
  out.last = Clock::now();
  auto deadline = Clock::now() + kSettleLimit;
  int calm = 0;  // consecutive looks that found it waiting, with nothing in flight
  while (calm < 2) {
    if (Clock::now() > deadline) throw std::runtime_error("the program did not settle");
    pollfd ready{master_, POLLIN, 0};
    poll(&ready, 1, 1);
    if (read_available(out)) {
      calm = 0;
      continue;
    }
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // waitpid has just reaped the child. Clearing the id keeps the destructor from signalling a
      // number the system may reuse.
      pid_ = -1;
      throw std::runtime_error("the program ended early");
    }
    // These conditions are read at slightly different moments, so a single look could mistake a
    // passing state for rest. Any output, or one look that fails, starts the count again.
    bool idle = queued(slave_) == 0 && queued(master_) == 0 && waiting_for_input(pid_);
    calm = idle ? calm + 1 : 0;
  }
  return out;
}

PtyChild::Output PtyChild::drain_for(std::chrono::milliseconds span) {
  Output out;
  auto end = Clock::now() + span;
  while (Clock::now() < end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    pollfd ready{master_, POLLIN, 0};
    // The conversion to milliseconds rounds down, so 0.4 ms left becomes 0. Adding 1 keeps the
    // last stretch from spinning with zero timeouts.
    poll(&ready, 1, static_cast<int>(left.count()) + 1);
    read_available(out);
  }
  return out;
}

rusage PtyChild::finish(std::string_view quit) {
  send(quit);
  rusage usage = {};
  auto deadline = Clock::now() + kSettleLimit;
  Output ignored;
  for (;;) {
    int status = 0;
    // wait4 both reaps the child and gives the usage of that child alone. Output is drained
    // between attempts so that a final screen restore cannot block the program's exit.
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) break;
    if (Clock::now() > deadline) throw std::runtime_error("the program did not end");
    pollfd ready{master_, POLLIN, 0};
    poll(&ready, 1, 5);
    read_available(ignored);
  }
  pid_ = -1;
  return usage;
}

}  // namespace docwrap::bench

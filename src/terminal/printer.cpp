/*
 * Carries print jobs to a file, a device or a shell command through one non-blocking descriptor.
 * The first write() opens the target or spawns the command, and later writes go on with the same
 * fd_ until end_job() closes it and reaps the child. Where the descriptor is full or the command
 * still runs, wait_ is asked, and its refusal leads to abandon_job(), which ends the command's
 * process group. From then on abandoned_ makes writes fail until end_job() clears it, so the rest
 * of a broken job cannot start a new one.
 */
#include "terminal/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace docwrap {

namespace {

// How long an abandoned command gets to end on SIGTERM before SIGKILL.
constexpr int kTermGraceSteps = 20;
constexpr long kTermGraceStepNs = 10'000'000;

bool is_command(const std::string& setting) {
  return !setting.empty() && setting[0] == '|';
}

// An empty PATH entry stands for the current directory: "/bin::/usr/bin" tries /bin/lp, ./lp and
// /usr/bin/lp. The loop's ++dir steps over the colon that dir was left on.
bool on_path(const std::string& name, const char* path) {
  if (path == nullptr) return false;
  for (const char* dir = path;; ++dir) {
    const char* end = std::strchr(dir, ':');
    std::string folder = end ? std::string(dir, end) : std::string(dir);
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (end == nullptr) return false;
    dir = end;
  }
}

// Ends a process group and reaps its leader: SIGTERM first, SIGKILL if it lingers.
void end_process_group(pid_t leader) {
  // The negative pid addresses the whole group, which exists because start_command() makes the
  // child the leader of its own.
  kill(-leader, SIGTERM);
  kill(-leader, SIGCONT);  // a stopped command could not act on SIGTERM
  int status = 0;
  // Twenty pauses of 10 ms, so about 200 ms of grace. Any nonzero result ends the wait: the leader
  // was reaped, or cannot be waited for.
  for (int step = 0; step < kTermGraceSteps; ++step) {
    if (waitpid(leader, &status, WNOHANG) != 0) return;
    timespec pause{0, kTermGraceStepNs};
    nanosleep(&pause, nullptr);
  }
  kill(-leader, SIGKILL);
  while (waitpid(leader, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

Printer::Printer(std::string setting, Wait wait)
    : setting_(std::move(setting)), wait_(std::move(wait)) {}

Printer::~Printer() {
  if (job_open()) abandon_job();
}

WriteResult Printer::write(const uint8_t* bytes, uint16_t count) {
  if (abandoned_) return {false, 0};  // failure_ still says why
  if (fd_ < 0 && !start_job()) return {false, 0};
  uint16_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, bytes + done, count - done);
    if (n > 0) {
      done = static_cast<uint16_t>(done + n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // True tries the same remaining bytes again. After false, abandon_job() has closed fd_, so
      // the loop must be left.
      if (wait_(fd_, POLLOUT)) continue;
      abandon_job();
    } else if (n < 0) {
      note_write_error(errno);
    } else {
      failure_ = "cannot print to \"" + setting_ + "\": only " + std::to_string(done) + " of " +
                 std::to_string(count) + " bytes written";
    }
    break;
  }
  // Some progress counts as success with the shorter count: 300 of 512 bytes gives {true, 300}.
  return {done > 0 || count == 0, done};
}

void Printer::note_write_error(int error) {
  failure_ = "cannot print to \"" + setting_ +
             "\": " + (error == ENXIO ? "nobody reads that named pipe" : std::strerror(error));
}

// Non-blocking, so that a named pipe without a reader cannot hang the program.
bool Printer::start_job() {
  if (setting_.empty()) {
    failure_ = "no printer: set DOCWRAP_PRINTER to a file, a device or |command";
    return false;
  }
  if (is_command(setting_)) return start_command();
  fd_ = open(setting_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) note_write_error(errno);
  return fd_ >= 0;
}

bool Printer::start_command() {
  int pipe_fds[2];
  // Close-on-exec keeps the write end out of the command, which would otherwise hold its own input
  // open and never see its end.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    note_write_error(errno);
    return false;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  if (hide_output_) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  // The child starts in a process group of its own, so that abandoning the job
  // ends all it started, with no signal held back and the default handling of each.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::string command = setting_.substr(1);
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), command.data(), nullptr};
  int failed = posix_spawn(&child_, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // Kept open here, the read end would outlive the command, and writes would fill the pipe instead
  // of failing.
  close(pipe_fds[0]);
  if (failed != 0) {
    note_write_error(failed);
    // posix_spawn leaves the pid unspecified on failure, and job_open() takes a positive one for a
    // running command.
    child_ = -1;
    close(pipe_fds[1]);
    return false;
  }
  fd_ = pipe_fds[1];
  // Set on the write end alone, so the command still reads its input in blocking mode.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
}

bool Printer::end_job() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // The wait comes first because it may itself set abandoned_. For a job abandoned earlier child_
  // is -1, so the wait returns true and the flag alone makes the result false.
  bool ended_well = wait_for_command() && !abandoned_;
  abandoned_ = false;
  return ended_well;
}

bool Printer::wait_for_command() {
  if (child_ <= 0) return true;
  int status = 0;
  for (;;) {
    pid_t ended = waitpid(child_, &status, WNOHANG);
    if (ended == child_) break;
    if (ended < 0 && errno != EINTR) {  // not a child of ours any more
      child_ = -1;
      return true;
    }
    if (ended == 0 && !wait_(-1, 0)) {
      abandon_job();
      return false;
    }
  }
  child_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  failure_ = "the printer command \"" + setting_.substr(1) + "\" " +
             (WIFEXITED(status) ? "ended with exit status " + std::to_string(WEXITSTATUS(status))
                                : "was ended by signal " + std::to_string(WTERMSIG(status)));
  return false;
}

void Printer::abandon_job() {
  if (!job_open()) return;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (child_ > 0) {
    end_process_group(child_);
    failure_ = "the printer command \"" + setting_.substr(1) + "\" was abandoned before it ended";
  } else {
    failure_ = "printing to \"" + setting_ + "\" was abandoned";
  }
  child_ = -1;
  abandoned_ = true;
}

// A value that is set but empty also counts, and turns printing off without a search for lp.
std::string printer_setting(const char* configured, const char* path) {
  if (configured != nullptr) return configured;
  if (on_path("lp", path)) return "|lp";
  if (on_path("lpr", path)) return "|lpr";
  return "";
}

}  // namespace docwrap

/*
 * Sends printer bytes either to a file or device, or into the standard input of a shell command
 * when the setting starts with '|'. The first write opens the job, later writes reuse its
 * descriptor, and ending the job closes it and collects the command's exit status. Destruction
 * ends the job too, so it can block until the command finishes.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "platform/terminal_signals.h"

extern char** environ;

namespace docwrap {

namespace {

bool is_command(const std::string& setting) {
  return !setting.empty() && setting[0] == '|';
}

bool on_path(const std::string& name, const char* path) {
  if (path == nullptr) return false;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry means the current directory, so "/bin::/usr/bin" also tries "./lp".
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace

Printer::Printer(std::string setting) : setting_(std::move(setting)) {}

Printer::~Printer() {
  end_job();
}

WriteResult Printer::write(const uint8_t* bytes, uint16_t count) {
  if (!job_open() && !start_job()) return {false, 0};
  return write_fully(fd_, bytes, count);
}

bool Printer::start_job() {
  if (setting_.empty()) return false;
  if (is_command(setting_)) return start_command();
  fd_ = open(setting_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

bool Printer::start_command() {
  int pipe_fds[2];
  // Close-on-exec keeps the write end out of the child: a command holding its own copy would never
  // see end of input. The dup2 onto 0 survives the exec.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  if (hide_output_) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  // The child starts with no signal held back and the default handling of each.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string command = setting_.substr(1);
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), command.data(), nullptr};
  int failed = posix_spawn(&child_, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(pipe_fds[0]);
  if (failed != 0) {
    // posix_spawn returns its error rather than setting errno; stored here, it reads like a failed
    // open or pipe2.
    errno = failed;
    child_ = -1;
    close(pipe_fds[1]);
    return false;
  }
  fd_ = pipe_fds[1];
  return true;
}

bool Printer::end_job() {
  // Saved first because abandon_job forgets the child. The pipe must close before the wait, or a
  // command reading to end of input would never exit.
  pid_t child = child_;
  abandon_job();
  int status = 0;
  if (child <= 0 || !terminal_signals::wait_child(child, status)) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  job_failure_ =
      "the printer command \"" + setting_.substr(1) + "\" " +
      (WIFEXITED(status) ? "ended with exit status " + std::to_string(WEXITSTATUS(status))
                         : "was ended by signal " + std::to_string(WTERMSIG(status)));
  return false;
}

void Printer::abandon_job() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  child_ = -1;
}

std::string printer_setting(const char* configured, const char* path) {
  // An empty configured string also wins over the search, and start_job then refuses every job.
  if (configured != nullptr) return configured;
  if (on_path("lp", path)) return "|lp";
  if (on_path("lpr", path)) return "|lpr";
  return "";
}

}  // namespace docwrap

/*
 * Starts a command with its standard output sent to a chosen file, waits for it and reduces the
 * outcome to one number. Both public functions share this path and differ only in the target and
 * how it is opened.
 */
#include "driver/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace docwrap::bench {

namespace {

int run_with_stdout(const std::vector<std::string>& argv, const char* path, int flags) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, path, flags, 0644);
  pid_t child = -1;
  // The first argument is used as a path, without a PATH search. Errors come back as the return
  // value, not through errno.
  int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  // Exit statuses lie between 0 and 255, so -1 cannot be confused with one.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

int run_quietly(const std::vector<std::string>& argv) {
  return run_with_stdout(argv, "/dev/null", O_WRONLY);
}

int run_to_file(const std::vector<std::string>& argv, const std::string& path) {
  // Truncation keeps the tail of a longer earlier output from surviving in a reused file.
  return run_with_stdout(argv, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
}

}  // namespace docwrap::bench

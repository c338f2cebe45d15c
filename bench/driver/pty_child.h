// A program run in an 80x25 pseudo-terminal, as a person's terminal runs it:
// keys are written to it, and everything it sends is read and counted. No
// terminal answers its queries; both programs measured ask none.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace docwrap::bench {

using Clock = std::chrono::steady_clock;

class PtyChild {
 public:
  // Runs argv (looked up in PATH) in dir with exactly the environment env.
  // Throws std::runtime_error when the terminal or the process cannot be made.
  PtyChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
           const std::string& dir);
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }

  void send(std::string_view bytes);

  struct Output {
    uint64_t bytes = 0;
    Clock::time_point last;  // when the last of them arrived
  };
  // Reads until the program has taken every key sent, its output has all been
  // read and it sleeps waiting for input. Throws if it ends or takes 10 s.
  Output settle();
  // Reads whatever arrives for that long; the program is left alone.
  Output drain_for(std::chrono::milliseconds span);

  // Sends the quit keys and waits for the end: the process's resource usage.
  rusage finish(std::string_view quit);

 private:
  bool read_available(Output& out);
  int queued(int fd) const;

  int master_ = -1;
  int slave_ = -1;  // kept open: its input queue tells when keys have been taken
  pid_t pid_ = -1;
  Clock::time_point started_;
};

}  // namespace docwrap::bench

// What the kernel counts for a running process, read from /proc: the figures
// the benchmark compares, and whether the process sits waiting for input.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace docwrap::bench {

struct ProcSample {
  uint64_t cpu_ns = 0;       // user + system time
  uint64_t write_calls = 0;  // write(2), writev(2) and the like
  uint64_t wakeups = 0;      // voluntary and involuntary context switches
};

// Throws std::runtime_error when the process is gone.
ProcSample sample_process(pid_t pid);

// Asleep in read, poll or select: what a terminal program does between keys.
bool waiting_for_input(pid_t pid);

}  // namespace docwrap::bench

/*
 * Reads a live process's counters and its current system call from text files under /proc.
 * Sampling treats a missing process as an error, while the waiting test answers false, so the
 * caller has to find out by other means that the process ended.
 */
#include "driver/proc_stats.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace docwrap::bench {

namespace {

std::ifstream open_proc(pid_t pid, const char* file) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  if (!in) throw std::runtime_error("process " + std::to_string(pid) + " has gone");
  return in;
}

// "name: value" lines, as /proc/PID/io and /proc/PID/status have them.
uint64_t field(pid_t pid, const char* file, const std::string& name) {
  std::ifstream in = open_proc(pid, file);
  std::string line;
  while (std::getline(in, line)) {
    // The colon is part of the match, so a longer name with the same beginning is not taken.
    // Matching at position 0 also keeps "voluntary_ctxt_switches" from matching the "nonvoluntary"
    // line.
    if (line.compare(0, name.size() + 1, name + ":") == 0) {
      return std::stoull(line.substr(name.size() + 1));
    }
  }
  throw std::runtime_error("/proc/PID/" + std::string(file) + " has no " + name);
}

// schedstat counts nanoseconds; /proc/PID/stat only clock ticks, the fallback.
uint64_t cpu_ns(pid_t pid) {
  std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
  uint64_t ns = 0;
  if (sched >> ns) return ns;
  std::ifstream in = open_proc(pid, "stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself contain spaces or parentheses, so fields
  // are counted from the last ')'. Adding 2 skips it and the space, landing on the state.
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) rest >> skip;  // state .. cmajflt
  uint64_t utime = 0, stime = 0;
  rest >> utime >> stime;
  // Multiplying before dividing keeps the fraction of a second: 7 ticks at 100 per second give
  // 70,000,000 ns.
  return (utime + stime) * 1000000000ull / static_cast<uint64_t>(sysconf(_SC_CLK_TCK));
}

}  // namespace

// The files are read one after another, so the values describe one moment only while the process
// sleeps.
ProcSample sample_process(pid_t pid) {
  ProcSample s;
  s.cpu_ns = cpu_ns(pid);
  s.write_calls = field(pid, "io", "syscw");
  s.wakeups = field(pid, "status", "voluntary_ctxt_switches") +
              field(pid, "status", "nonvoluntary_ctxt_switches");
  return s;
}

// Only the call number is compared, not the descriptor waited on. settle therefore also requires
// both terminal queues to be empty.
bool waiting_for_input(pid_t pid) {
  static constexpr long kWaits[] = {
      SYS_read, SYS_pselect6, SYS_ppoll,      SYS_epoll_pwait,
#ifdef SYS_poll
      SYS_poll, SYS_select,   SYS_epoll_wait,
#endif
  };
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  if (!(in >> number)) return false;  // "running", or gone
  for (long wait : kWaits) {
    if (number == wait) return true;
  }
  return false;
}

}  // namespace docwrap::bench

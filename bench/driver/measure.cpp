/*
 * Runs one program through a fixed session in a pseudo-terminal and derives its costs from kernel
 * counters and the bytes it sends. The session goes from first frame to key script, idle stretch
 * and quit, and the order matters: counters are sampled while the process lives, and peak memory
 * comes from reaping it. Counters only grow, so costs are differences between two samples.
 * Repeated sessions are then reduced to one set of medians.
 */
#include "driver/measure.h"

#include <algorithm>
#include <cstdlib>

#include "driver/key_script.h"
#include "driver/proc_stats.h"
#include "driver/pty_child.h"

namespace docwrap::bench {

namespace {

// The child gets this list alone, so the caller's locale, terminal type and pager settings cannot
// change the results. HOME is the scratch directory, which keeps personal configuration files out,
// and the last entry stops less from keeping a history file.
std::vector<std::string> environment(const std::string& dir) {
  const char* path = std::getenv("PATH");
  return {"PATH=" + std::string(path ? path : "/usr/bin:/bin"),
          "HOME=" + dir,
          "TERM=xterm-256color",
          "LANG=C.UTF-8",
          "LC_ALL=C.UTF-8",
          "LESSHISTFILE=-"};
}

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Takes a copy because sorting reorders it. Five values give the one at index 2; four give the
// mean of those at 1 and 2. The list must not be empty.
double median_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

Figures measure_run(const Program& program, const Document& doc, const std::string& dir,
                    std::chrono::milliseconds idle) {
  std::vector<std::string> command = program.command;
  if (program.pager) {
    command.push_back(doc.text);
  } else if (doc.image) {
    command.push_back(doc.viewed);
  } else {
    command = {doc.viewed};  // a built program shows itself
  }
  PtyChild child(command, environment(dir), dir);
  Figures f;

  PtyChild::Output first = child.settle();
  // The time of the last output is used, not the time settle returned, so the wait that confirms
  // the program is quiet is not counted.
  f.first_frame_ms = ms_between(child.started(), first.last);
  f.first_frame_bytes = static_cast<double>(first.bytes);
  f.first_frame_writes = static_cast<double>(sample_process(child.pid()).write_calls);

  std::vector<Key> keys = key_script(program.pager, kSearchWord);
  std::map<std::string, int> counts;
  // Sampled after the first frame has settled, which keeps start-up costs out of the key figures.
  ProcSample before = sample_process(child.pid());
  ProcSample last = before;
  uint64_t bytes = 0;
  for (const Key& key : keys) {
    child.send(key.bytes);
    // The next key is not sent until this one has settled, so the bytes, writes and CPU time up to
    // the next sample belong to this key.
    uint64_t sent = child.settle().bytes;
    ProcSample now = sample_process(child.pid());
    bytes += sent;
    f.per_key[key.name].bytes += static_cast<double>(sent);
    f.per_key[key.name].writes += static_cast<double>(now.write_calls - last.write_calls);
    f.per_key[key.name].cpu_us += static_cast<double>(now.cpu_ns - last.cpu_ns) / 1e3;
    ++counts[key.name];
    last = now;
  }
  double n = static_cast<double>(keys.size());
  f.bytes_per_key = static_cast<double>(bytes) / n;
  f.writes_per_key = static_cast<double>(last.write_calls - before.write_calls) / n;
  f.script_cpu_ms = static_cast<double>(last.cpu_ns - before.cpu_ns) / 1e6;
  f.cpu_per_key_us = f.script_cpu_ms * 1000 / n;
  for (auto& [name, cost] : f.per_key) {
    // The sums become averages per press: PgDn is divided by 40, End by 1, and the letters of the
    // search word by its length.
    cost.bytes /= counts[name];
    cost.writes /= counts[name];
    cost.cpu_us /= counts[name];
  }

  ProcSample idle_start = sample_process(child.pid());
  // Output is still read during the idle stretch, so a program that draws then is not held up by a
  // full terminal buffer.
  child.drain_for(idle);
  ProcSample idle_end = sample_process(child.pid());
  f.idle_cpu_ms = static_cast<double>(idle_end.cpu_ns - idle_start.cpu_ns) / 1e6;
  f.idle_wakeups = static_cast<double>(idle_end.wakeups - idle_start.wakeups);

  // This must come last, since the process has no /proc entry once it is reaped. Linux gives
  // ru_maxrss in kilobytes.
  rusage usage = child.finish(program.quit);
  f.peak_rss_kb = static_cast<double>(usage.ru_maxrss);
  return f;
}

// Figures are reduced independently, so the medians in one result may come from different runs.
// Key names are taken from the first run, and at() throws if another run lacks one. There must be
// at least one run.
Figures median(const std::vector<Figures>& runs) {
  auto of = [&](auto pick) {
    std::vector<double> values;
    for (const Figures& run : runs) values.push_back(pick(run));
    return median_of(values);
  };
  Figures m;
  m.first_frame_ms = of([](const Figures& r) { return r.first_frame_ms; });
  m.first_frame_bytes = of([](const Figures& r) { return r.first_frame_bytes; });
  m.first_frame_writes = of([](const Figures& r) { return r.first_frame_writes; });
  m.bytes_per_key = of([](const Figures& r) { return r.bytes_per_key; });
  m.writes_per_key = of([](const Figures& r) { return r.writes_per_key; });
  m.script_cpu_ms = of([](const Figures& r) { return r.script_cpu_ms; });
  m.cpu_per_key_us = of([](const Figures& r) { return r.cpu_per_key_us; });
  m.peak_rss_kb = of([](const Figures& r) { return r.peak_rss_kb; });
  m.idle_cpu_ms = of([](const Figures& r) { return r.idle_cpu_ms; });
  m.idle_wakeups = of([](const Figures& r) { return r.idle_wakeups; });
  for (const auto& [name, cost] : runs.front().per_key) {
    m.per_key[name].bytes = of([&](const Figures& r) { return r.per_key.at(name).bytes; });
    m.per_key[name].writes = of([&](const Figures& r) { return r.per_key.at(name).writes; });
    m.per_key[name].cpu_us = of([&](const Figures& r) { return r.per_key.at(name).cpu_us; });
  }
  return m;
}

}  // namespace docwrap::bench

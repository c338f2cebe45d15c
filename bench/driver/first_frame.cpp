// The time from a program's start to its first complete frame in an 80x25
// pseudo-terminal, as bench_driver measures it (the last byte sent before it first
// waits for a key), for any command: a document's program, or one under qemu-user.
//   first_frame RUNS COMMAND [ARGUMENT...]
// prints the median, the fastest and the slowest of RUNS starts, in ms.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/pty_child.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_frame RUNS COMMAND [ARGUMENT...]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::vector<std::string> command(argv + 2, argv + argc);
  const char* path = std::getenv("PATH");
  const std::vector<std::string> env = {"PATH=" + std::string(path ? path : "/usr/bin:/bin"),
                                        "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  std::vector<double> ms;
  try {
    for (int run = 0; run < runs; ++run) {
      docwrap::bench::PtyChild child(command, env, std::filesystem::current_path().string());
      const docwrap::bench::PtyChild::Output first = child.settle();
      ms.push_back(std::chrono::duration<double, std::milli>(first.last - child.started()).count());
      child.finish("\x1b");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "first_frame: %s\n", e.what());
    return 1;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("first frame, ms: median %.1f, fastest %.1f, slowest %.1f (%d runs)\n",
              ms[ms.size() / 2], ms.front(), ms.back(), runs);
  return 0;
}

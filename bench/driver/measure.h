// One run of one program on one document: the key script in the pseudo-terminal,
// then an idle stretch, then quit; the figures that the table compares.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "driver/documents.h"

namespace docwrap::bench {

struct Program {
  std::string name;
  // The document's path is added; with none, the document is the program itself.
  std::vector<std::string> command;
  bool pager;
  std::string quit;  // the key that ends it
};

struct KeyCost {
  double bytes = 0;
  double writes = 0;
  double cpu_us = 0;
};

struct Figures {
  double first_frame_ms = 0;  // from the start to the last byte of the first frame
  double first_frame_bytes = 0;
  double first_frame_writes = 0;
  double bytes_per_key = 0;
  double writes_per_key = 0;
  double script_cpu_ms = 0;  // user + system, the whole key script
  double cpu_per_key_us = 0;
  double peak_rss_kb = 0;
  double idle_cpu_ms = 0;
  double idle_wakeups = 0;
  std::map<std::string, KeyCost> per_key;  // by key name, per key
};

Figures measure_run(const Program& program, const Document& doc, const std::string& dir,
                    std::chrono::milliseconds idle);

// The median of each figure over the runs.
Figures median(const std::vector<Figures>& runs);

}  // namespace docwrap::bench

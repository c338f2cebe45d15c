// make bench: docwrap and a standard pager side by side in an 80x25
// pseudo-terminal, on the same documents and keys; a table of docwrap/pager
// ratios, each figure the median of several runs in this one invocation.
//   bench_driver --docwrap PATH [--pager less] [--runs N] [--idle-ms MS]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/documents.h"
#include "driver/measure.h"
#include "driver/spawn.h"

namespace docwrap::bench {

namespace {

// The defaults stand for options that are not given. Only docwrap has no usable default, and parse
// rejects an empty one.
struct Options {
  std::string docwrap;
  std::string pager = "less";
  int runs = 5;
  int idle_ms = 3000;
};

// Arguments are read as name and value pairs, so i moves by two. A repeated option keeps its last
// value.
Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i], value = argv[i + 1];
    if (name == "--docwrap") {
      // The viewer is later started from inside the scratch directory, where a path relative to
      // the caller's directory would no longer resolve.
      o.docwrap = std::filesystem::absolute(value);
    } else if (name == "--pager") {
      o.pager = value;
    } else if (name == "--runs") {
      // atoi gives 0 for text that is not a number, and the floor turns that into one run, because
      // a median needs at least one value. "--runs 0" therefore means 1, while an idle time of 0
      // is accepted below.
      o.runs = std::max(1, std::atoi(value.c_str()));
    } else if (name == "--idle-ms") {
      o.idle_ms = std::max(0, std::atoi(value.c_str()));
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (o.docwrap.empty()) throw std::runtime_error("usage: bench_driver --docwrap PATH [...]");
  return o;
}

// The command's output goes through the scratch file, which is overwritten. A positive exit status
// is not treated as a failure: a lookup that finds nothing leaves an empty file, so the caller
// gets "" just as when the command could not run.
std::string first_line_of(const std::vector<std::string>& command, const std::string& scratch) {
  if (run_to_file(command, scratch) < 0) return "";
  std::ifstream in(scratch);
  std::string line;
  std::getline(in, line);
  return line;
}

// Large values lose their decimals and small ones keep two: 250.4 gives "250", 3.14159 gives
// "3.14" and an exact zero gives "0".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 100 || value == 0 ? "%.0f" : "%.2f", value);
  return text;
}

// A zero divisor is handled first. Two zeros count as equal and give "1.00"; a cost against zero
// has no finite ratio and gives "-".
std::string ratio(double ours, double theirs) {
  if (theirs == 0) return ours == 0 ? "1.00" : "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ours / theirs);
  return text;
}

// The pointer to member lets one loop in print_tables read the same figure from both programs. A
// new row needs only an entry in kRows, provided the field is a double in Figures that median also
// fills.
struct Row {
  const char* figure;
  double Figures::*value;
  bool target;  // a ratio of at most 1.0 is asked for
};

constexpr Row kRows[] = {
    {"bytes to the terminal per key", &Figures::bytes_per_key, true},
    {"write calls per key", &Figures::writes_per_key, true},
    {"CPU for the key script, ms", &Figures::script_cpu_ms, true},
    {"CPU per key, us", &Figures::cpu_per_key_us, true},
    {"start to first complete frame, ms", &Figures::first_frame_ms, true},
    {"bytes of the first frame", &Figures::first_frame_bytes, true},
    {"write calls for the first frame", &Figures::first_frame_writes, true},
    {"peak resident memory, KB", &Figures::peak_rss_kb, true},
    {"CPU while idle, ms", &Figures::idle_cpu_ms, false},
    {"wake-ups while idle", &Figures::idle_wakeups, false},
};

// doc points into the vector of documents held by run, so that vector must outlive the results and
// must not grow while they are in use.
struct Result {
  const Document* doc;
  Figures ours;
  Figures theirs;
};

void print_tables(const std::vector<Result>& results, const Options& o, const std::string& pager) {
  std::printf("docwrap against %s in an 80x25 pseudo-terminal; medians of %d runs;\n",
              pager.c_str(), o.runs);
  std::printf("idle: %d ms with the mouse on. Targets: ratio <= 1.00, idle wake-ups 0.\n\n",
              o.idle_ms);
  std::printf("| figure | document | docwrap | pager | docwrap/pager |\n|---|---|---|---|---|\n");
  for (const Row& row : kRows) {
    for (const Result& r : results) {
      // The mark compares the unrounded values, not the printed ratio: 1001 against 1000 prints
      // "1.00 (over)".
      std::printf("| %s | %s | %s | %s | %s%s |\n", row.figure, r.doc->name.c_str(),
                  number(r.ours.*row.value).c_str(), number(r.theirs.*row.value).c_str(),
                  ratio(r.ours.*row.value, r.theirs.*row.value).c_str(),
                  row.target && r.ours.*row.value > r.theirs.*row.value ? " (over)" : "");
    }
  }
  std::printf("\nBy kind of key, per key: bytes to the terminal, write calls, CPU\n\n");
  std::printf(
      "| key | document | docwrap bytes / writes / CPU us | pager bytes / writes / CPU us "
      "| bytes ratio | CPU ratio |\n|---|---|---|---|---|---|\n");
  for (const Result& r : results) {
    for (const auto& [name, cost] : r.ours.per_key) {
      // The lookup throws if the pager lacks the name. It holds because both key scripts take
      // their names from the same steps.
      const KeyCost& other = r.theirs.per_key.at(name);
      std::printf("| %s | %s | %s / %s / %s | %s / %s / %s | %s%s | %s%s |\n", name.c_str(),
                  r.doc->name.c_str(), number(cost.bytes).c_str(), number(cost.writes).c_str(),
                  number(cost.cpu_us).c_str(), number(other.bytes).c_str(),
                  number(other.writes).c_str(), number(other.cpu_us).c_str(),
                  ratio(cost.bytes, other.bytes).c_str(), cost.bytes > other.bytes ? " (over)" : "",
                  ratio(cost.cpu_us, other.cpu_us).c_str(),
                  cost.cpu_us > other.cpu_us ? " (over)" : "");
    }
  }
}

// Everything that can fail early, such as the options, the pager lookup and the document builds,
// comes before the first timed run. Progress goes to standard error, so standard output carries
// only the tables.
int run(int argc, char** argv) {
  Options o = parse(argc, argv);
  // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
  // string literal pointer.
  char scratch_template[] = "/tmp/docwrap-bench.XXXXXX";
  if (mkdtemp(scratch_template) == nullptr)
    throw std::runtime_error("cannot make a scratch folder");
  std::string dir = scratch_template;
  std::string pager =
      first_line_of({"/bin/sh", "-c", "command -v \"$0\"", o.pager}, dir + "/which");
  if (pager.empty()) throw std::runtime_error("the pager \"" + o.pager + "\" is not on PATH");
  std::string pager_version = first_line_of({pager, "--version"}, dir + "/version");

  // The largest document docwrap builds (7FFFh lines, as a program), and one of
  // 991 lines that fits a DOS segment, as an image file and as a program.
  std::vector<Document> docs = {
      build_document(o.docwrap, dir, "32767 lines, program", "large", 32767, 78, false),
      build_document(o.docwrap, dir, "991 lines, image", "small", 991, 78, true),
      build_document(o.docwrap, dir, "991 lines, program", "smallp", 991, 78, false),
  };
  // The fields are the name, the command, whether it is the pager, and the quit key. The flag
  // selects both the text copy of the document and the pager's own search keys.
  Program ours{"docwrap", {o.docwrap, "view"}, false, "\x1b"};
  Program theirs{"pager", {pager, "--mouse"}, true, "q"};

  std::vector<Result> results;
  for (const Document& doc : docs) {
    std::vector<Figures> our_runs, their_runs;
    for (int run = 0; run < o.runs; ++run) {
      std::fprintf(stderr, "\r%s: run %d of %d", doc.name.c_str(), run + 1, o.runs);
      // Alternating the order spreads the machine's drift over both.
      bool ours_first = run % 2 == 0;
      if (!ours_first)
        their_runs.push_back(measure_run(theirs, doc, dir, std::chrono::milliseconds(o.idle_ms)));
      our_runs.push_back(measure_run(ours, doc, dir, std::chrono::milliseconds(o.idle_ms)));
      if (ours_first)
        their_runs.push_back(measure_run(theirs, doc, dir, std::chrono::milliseconds(o.idle_ms)));
    }
    std::fprintf(stderr, "\n");
    results.push_back({&doc, median(our_runs), median(their_runs)});
  }
  // A pager that prints no version line is named by its path in the heading.
  print_tables(results, o, pager_version.empty() ? pager : pager_version);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace

}  // namespace docwrap::bench

int main(int argc, char** argv) {
  try {
    return docwrap::bench::run(argc, argv);
  } catch (const std::exception& e) {
    // Failures thrown by the steps above end here as one line on standard error and exit status 1.
    std::fprintf(stderr, "bench_driver: %s\n", e.what());
    return 1;
  }
}

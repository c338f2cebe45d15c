// Microbenchmarks of the viewer's costly steps on the documents of the pager
// comparison: the seek to the last line, a page render, one frame presented to
// a terminal, and a search through the whole document. Each reports its cost
// per line or per byte beside the time per call.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "image_file/image_file.h"
#include "prose.h"
#include "scripted/scripted_pc.h"
#include "terminal/terminal_display.h"
#include "viewer/viewer.h"

namespace docwrap::bench {

namespace {

constexpr int kLargest = kMaxLineCount;

// The image behind the MZ header, from the same prose as the pager comparison.
struct Document {
  explicit Document(int line_count) {
    std::istringstream text(generated_text(line_count, 78));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::vector<uint8_t> file = write_image(lines);
    image.assign(file.begin() + kMzHeaderSize, file.end());
  }
  DocImage view() const { return DocImage(image.data(), static_cast<DocPos>(image.size())); }
  double record_bytes() const { return static_cast<double>(image.size() - kFirstRecordAt); }
  std::vector<uint8_t> image;
};

const Document& document(int line_count) {
  static const Document largest(kLargest);
  static const Document full_size(991);
  return line_count == kLargest ? largest : full_size;
}

// A viewer on a scripted PC, set up as start-up leaves it on a colour adapter.
struct ViewerOn {
  explicit ViewerOn(const Document& doc) : viewer(pc, doc.view()) {
    viewer.choose_video_segment();
    viewer.settings.clear_attr = viewer.doc.text_attr();
  }
  ScriptedPc pc;
  Viewer viewer;
};

benchmark::Counter per_unit(double units) {
  return benchmark::Counter(
      units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void seek_line_to_last(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  DocImage doc = document(lines).view();
  const uint16_t last = static_cast<uint16_t>(doc.line_count() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(doc.seek_line(last));
  state.counters["per_line"] = per_unit(last);
}
BENCHMARK(seek_line_to_last)->Arg(991)->Arg(kLargest);

// range(1): 0 draws the first page, 1 the last, whose seek passes every line before it.
void render_page(benchmark::State& state) {
  const Document& doc = document(static_cast<int>(state.range(0)));
  ViewerOn on(doc);
  const uint16_t top =
      state.range(1) == 0 ? 0 : static_cast<uint16_t>(on.viewer.doc.line_count() - 24);
  for (auto _ : state) {
    on.viewer.view.next_line = top;
    on.viewer.render_page();
  }
  state.counters["per_line_drawn"] = per_unit(kPageLines);
}
BENCHMARK(render_page)->Args({991, 0})->Args({991, 1})->Args({kLargest, 0})->Args({kLargest, 1});

// A pseudo-terminal whose output a thread reads and counts, as a terminal would take it.
class CountingTerminal {
 public:
  CountingTerminal() {
    winsize size = {};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    reader_ = std::thread([this] { read_all(); });
  }
  ~CountingTerminal() {
    stop_ = true;
    reader_.join();
    close(slave_);
    close(master_);
  }
  int slave() const { return slave_; }
  // Waits until everything written so far has been read; gives the total.
  uint64_t settled_bytes() {
    uint64_t seen = bytes_;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (bytes_ == seen) return seen;
      seen = bytes_;
    }
  }

 private:
  void read_all() {
    char buffer[65536];
    while (!stop_) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 10) <= 0) continue;
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) bytes_ += static_cast<uint64_t>(n);
    }
  }
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_ = false;
  std::atomic<uint64_t> bytes_ = 0;
  std::thread reader_;
};

// Two screens presented in turn to xterm-256color: each paint sends what changed.
void present_in_turn(benchmark::State& state, const TextScreen (&screens)[2]) {
  setenv("TERM", "xterm-256color", 1);
  std::setlocale(LC_ALL, "C.UTF-8");
  CountingTerminal terminal;
  TerminalDisplay display;
  if (!display.open(terminal.slave(), TerminalDisplay::probe(terminal.slave()).strings, true)) {
    state.SkipWithError("cannot open the display on a pseudo-terminal");
    return;
  }
  display.paint(screens[1]);
  uint64_t before = terminal.settled_bytes();
  int frame = 0;
  for (auto _ : state) display.paint(screens[frame++ % 2]);
  double sent = static_cast<double>(terminal.settled_bytes() - before);
  display.close();
  state.counters["bytes_per_frame"] = sent / static_cast<double>(state.iterations());
  state.counters["per_byte"] =
      benchmark::Counter(sent, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Two pages one PgDn apart.
void present_frame(benchmark::State& state) {
  const Document& doc = document(991);
  ViewerOn on(doc);
  TextScreen pages[2];
  for (int i = 0; i < 2; ++i) {
    on.viewer.view.next_line = static_cast<uint16_t>(i * 24);
    on.viewer.render_page();
    std::memcpy(pages[i].memory(), on.pc.screen().memory(), kTextCells * 2);
    pages[i].set_cursor_shape(0x20, 0);
  }
  present_in_turn(state, pages);
}
BENCHMARK(present_frame);

// A letter typed at the find prompt and taken back: one cell and the cursor.
void present_letter(benchmark::State& state) {
  const Document& doc = document(991);
  ViewerOn on(doc);
  on.viewer.view.next_line = 0;
  on.viewer.render_page();
  TextScreen screens[2];
  for (int i = 0; i < 2; ++i) {
    std::memcpy(screens[i].memory(), on.pc.screen().memory(), kTextCells * 2);
    const char* prompt = i == 0 ? " Find: " : " Find: x";
    for (int column = 0; prompt[column] != '\0'; ++column) {
      screens[i].memory()[(24 * 80 + column) * 2] = static_cast<uint8_t>(prompt[column]);
    }
    screens[i].set_cursor_shape(0x06, 0x07);
    screens[i].set_cursor_position(24, static_cast<uint8_t>(7 + i));
  }
  present_in_turn(state, screens);
}
BENCHMARK(present_letter);

// A word the document lacks: both passes run through every line.
void run_search_whole_document(benchmark::State& state) {
  const Document& doc = document(static_cast<int>(state.range(0)));
  ViewerOn on(doc);
  const char* absent = "absentword";
  on.viewer.find_field.count = static_cast<uint8_t>(std::strlen(absent));
  std::memcpy(on.viewer.find_field.buffer, absent, on.viewer.find_field.count);
  for (auto _ : state) {
    on.viewer.view.page_top = 0;
    on.viewer.prepare_search();
    benchmark::DoNotOptimize(on.viewer.run_search());
  }
  state.counters["per_byte"] = per_unit(doc.record_bytes());
}
BENCHMARK(run_search_whole_document)->Arg(991)->Arg(kLargest);

}  // namespace

}  // namespace docwrap::bench

BENCHMARK_MAIN();

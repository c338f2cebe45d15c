// The frames the writer makes, replayed through libvterm and compared cell by cell
// and at the cursor with the model, over terminal descriptions, sizes and locales,
// on key scripts that page, scroll, find and open the help box.
//
// What the emulator cannot model, and so is not compared: the bottom-right cell of a
// terminal with am but no xenl (the writer leaves it unwritten there, and libvterm
// never wraps early anyway); the cells around the view where the entry has no clear
// (nothing wipes them); the cursor's visibility where the entry cannot hide it. A
// line-drawing letter is expected as libvterm's VT100 set draws it (the arrows and
// blocks of the linux console's set show as the letters themselves).
#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/emulated_terminal.h"
#include "fixtures/viewer_cases.h"
#include "fixtures/viewer_run.h"

namespace docwrap::testing {
namespace {

// The sample, with colour A in attribute FFh and the F3 mark's FFh in it on line 25,
// where a Down brings it in at the bottom of a 25-row terminal; and a line as wide as
// the screen that three Downs bring to the bottom of a 24-row one.
std::vector<std::string> oracle_lines() {
  std::vector<std::string> lines = sample_lines();
  lines[24] = "\xE0\xFF\xE0 the F3 mark in colour A, and \xB3\xC4\xDA\xBF\x10\x11\x1E";
  lines[26] = std::string(79, '-') + "|";
  return lines;
}

DocumentParams oracle_params() {
  DocumentParams params;
  params.attr_a = 0xFF;
  return params;
}

struct Script {
  const char* name;
  std::vector<std::string> keys;  // viewer_cases.txt's names, or "text"
  TextScreen::Adapter adapter = TextScreen::Adapter::colour;
};

// The screen after each key, from the first one on.
std::vector<TextScreen> frames_of(const Script& script) {
  std::vector<TextScreen> frames;
  std::string keys;
  for (size_t k = 0; k <= script.keys.size(); ++k) {
    ViewerRun run(oracle_lines(), oracle_params(), script.adapter);
    run.pc.keys(keys);
    run.run();
    frames.push_back(run.pc.screen());
    if (k == script.keys.size()) break;
    std::string error;
    keys += parse_keys(script.keys[k], error);
    EXPECT_EQ(error, "") << script.name;
  }
  return frames;
}

const std::vector<Script>& scripts() {
  static const std::vector<Script> all = {
      {"page", {"PgDn", "PgDn", "PgUp", "End", "PgUp", "Home"}},
      {"scroll", {"Down", "Down", "Down", "Down", "Up", "End", "Up", "Up", "Down", "Home", "Up"}},
      {"find",
       {"\"F\"", "\"n\"", "\"e\"", "\"e\"", "\"d\"", "\"l\"", "\"e\"", "Enter", "\"R\"", "F7",
        "\"line 4\"", "Enter", "F8", "F2", "F3"}},
      {"help", {"F1", "Esc", "Down", "F1", "Esc"}},
      {"page prompt", {"\"3\"", "Enter", "\"2\"", "Esc"}},
      {"mono", {"PgDn", "Down", "F1", "Esc", "\"F\"", "\"x\""}, TextScreen::Adapter::mono},
  };
  return all;
}

struct Size {
  int columns, rows;
};

// The writer's frames as a terminal receives them: its way in first, LF as CR LF.
class Replay {
 public:
  Replay(const TerminalStrings& strings, Size size)
      : writer_(strings, true), shown_(size.rows, size.columns) {
    writer_.set_size(size.columns, size.rows);
    shown_.feed("user@host:~$ ");  // the shell's prompt: the cursor is not at home
    shown_.feed(strings.enter_screen + strings.enable_line_drawing);
  }
  // The frame's bytes, which the emulator has been fed.
  std::string show(const TextScreen& model) {
    std::string bytes;
    writer_.frame(model, bytes);
    shown_.feed(through_line_discipline(bytes, true));
    return bytes;
  }
  void resize(Size size) {
    writer_.set_size(size.columns, size.rows);
    shown_.resize(size.rows, size.columns);
  }
  const Emulator& shown() const { return shown_; }

 private:
  FrameWriter writer_;
  Emulator shown_;
};

// One terminal type: every size, locale and script; the first frame that differs
// from the model in each is reported.
void replay_everything(const char* type) {
  static const std::vector<std::vector<TextScreen>> frames = [] {
    std::vector<std::vector<TextScreen>> made;
    for (const Script& script : scripts()) made.push_back(frames_of(script));
    return made;
  }();
  const TerminalStrings strings = strings_for(type);
  ASSERT_NE(strings.cursor_to, "") << type;
  const Size sizes[] = {{80, 24}, {80, 25}, {81, 26}, {100, 30}};
  for (const char* locale : {"C", "C.UTF-8"}) {
    ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << locale;
    const FrameOracle oracle(strings, std::string(locale) != "C");
    for (const Size& size : sizes) {
      for (size_t s = 0; s < scripts().size(); ++s) {
        Replay replay(strings, size);
        for (size_t f = 0; f < frames[s].size(); ++f) {
          const std::string bytes = replay.show(frames[s][f]);
          const std::string fault =
              oracle.compare(frames[s][f], replay.shown(), size.rows, size.columns);
          if (!fault.empty()) {
            ADD_FAILURE() << type << " " << size.columns << "x" << size.rows << " " << locale << " "
                          << scripts()[s].name << ", after key " << f << ":\n"
                          << fault << "sent: " << ::testing::PrintToString(bytes);
            break;
          }
        }
      }
    }
  }
}

class FrameOracleTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string terminfo = own_terminfo();
    ASSERT_NE(terminfo, "") << "tic could not compile the test's entries";
    setenv("TERMINFO", terminfo.c_str(), 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
  }
  void TearDown() override {
    unsetenv("TERMINFO");
    std::setlocale(LC_CTYPE, "C");
  }
};

TEST_P(FrameOracleTest, EveryFrameShowsTheModel) {
  replay_everything(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Types, FrameOracleTest,
                         ::testing::Values("xterm-256color", "xterm", "vt100", "linux", "screen",
                                           "tmux-256color", "sun", "cons25", "oracle-no-clear",
                                           "oracle-no-csr", "oracle-no-colour", "oracle-8",
                                           "oracle-no-bce", "oracle-no-xenl", "oracle-padding"),
                         [](const auto& test) {
                           std::string name = test.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// A resize redraws everything at the new size, wherever the cursor was left.
TEST_F(FrameOracleTest, AResizeDrawsTheScreenAnew) {
  struct Case {
    const char* type;
    Size from, to;
  };
  const Case cases[] = {
      {"oracle-no-clear", {101, 30}, {80, 24}}, {"oracle-no-clear", {80, 24}, {100, 30}},
      {"xterm-256color", {101, 30}, {80, 24}},  {"sun", {81, 26}, {80, 25}},
      {"cons25", {100, 30}, {80, 24}},
  };
  const std::vector<TextScreen> frames = frames_of(scripts()[1]);
  for (const Case& c : cases) {
    const TerminalStrings strings = strings_for(c.type);
    Replay replay(strings, c.from);
    replay.show(frames[0]);
    replay.resize(c.to);
    for (size_t f = 1; f < 4; ++f) {
      replay.show(frames[f]);
      EXPECT_EQ(
          FrameOracle(strings, false).compare(frames[f], replay.shown(), c.to.rows, c.to.columns),
          "")
          << c.type << " " << c.from.columns << "x" << c.from.rows << " to " << c.to.columns << "x"
          << c.to.rows << ", frame " << f;
    }
  }
}

}  // namespace
}  // namespace docwrap::testing

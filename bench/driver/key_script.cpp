/*
 * Turns a table of named steps into the flat list of key presses sent to one program. Both lists
 * share names, counts and order, and differ only in the bytes, so costs can be matched by name.
 */
#include "driver/key_script.h"

namespace docwrap::bench {

namespace {

struct Step {
  const char* name;
  int times;
  const char* docwrap;
  const char* pager;
};

constexpr Step kMoves[] = {
    {"PgDn", 40, "\x1b[6~", "\x1b[6~"}, {"PgUp", 40, "\x1b[5~", "\x1b[5~"},
    {"Down", 100, "\x1bOB", "\x1bOB"},  {"End", 1, "\x1bOF", "\x1bOF"},
    {"Home", 1, "\x1bOH", "\x1bOH"},
};
constexpr Step kFind = {"find prompt", 1, "F", "/"};
constexpr Step kEnter = {"find Enter", 1, "\r", "\r"};
constexpr Step kRepeat = {"repeat", 20, "R", "n"};

// One entry per press, not per step, lets the caller measure every press separately.
void add(std::vector<Key>& keys, const Step& step, bool pager) {
  for (int i = 0; i < step.times; ++i)
    keys.push_back({step.name, pager ? step.pager : step.docwrap});
}

}  // namespace

// The fixed steps give 182 movement presses and 22 search presses, so a six-letter word makes 210
// keys.
std::vector<Key> key_script(bool pager, const std::string& word) {
  std::vector<Key> keys;
  for (const Step& step : kMoves) add(keys, step, pager);
  add(keys, kFind, pager);
  for (char c : word) keys.push_back({"find letter", std::string(1, c)});
  add(keys, kEnter, pager);
  add(keys, kRepeat, pager);
  return keys;
}

}  // namespace docwrap::bench

// The keys both programs get, in order. Movement keys are the bytes an xterm
// sends in keypad-transmit mode, which both programs read; a search is typed
// in each program's own command letters.
#pragma once

#include <string>
#include <vector>

namespace docwrap::bench {

struct Key {
  std::string name;   // for the table
  std::string bytes;  // what the terminal sends
};

// 40 PgDn, 40 PgUp, 100 Down, End, Home, a search for word and 20 repeats.
std::vector<Key> key_script(bool pager, const std::string& word);

}  // namespace docwrap::bench

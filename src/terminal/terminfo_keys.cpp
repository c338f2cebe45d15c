#include "terminal/terminfo_keys.h"

#include "pc/key_code.h"

namespace docwrap {

namespace {

struct KeyCapability {
  const char* name;
  uint8_t scan;
};

// The unmodified keys: the forms with Shift, Ctrl and Alt come from the built-in table.
constexpr KeyCapability kKeys[] = {
    {"kf1", scan::f1},        {"kf2", scan::f2},        {"kf3", scan::f3},
    {"kf4", scan::f4},        {"kf5", scan::f5},        {"kf6", scan::f6},
    {"kf7", scan::f7},        {"kf8", scan::f8},        {"kf9", scan::f9},
    {"kf10", scan::f10},      {"kf11", scan::f11},      {"kf12", scan::f12},
    {"kcuu1", scan::up},      {"kcud1", scan::down},    {"kcuf1", scan::right},
    {"kcub1", scan::left},    {"khome", scan::home},    {"kend", scan::end},
    {"kpp", scan::page_up},   {"knp", scan::page_down}, {"kich1", scan::insert},
    {"kdch1", scan::del},     {"kcbt", scan::back_tab}, {"kb2", scan::centre},
    {"kc1", scan::end},       {"ka1", scan::home},      {"ka3", scan::page_up},
    {"kc3", scan::page_down},
};

}  // namespace

}  // namespace docwrap

// After the table: terminfo's macros (back_tab, lines, ...) would take its names.
#include <ncursesw/term.h>

namespace docwrap {

std::vector<KeySequence> terminfo_keys() {
  std::vector<KeySequence> keys;
  for (const KeyCapability& key : kKeys) {
    const char* value = tigetstr(key.name);
    if (value != nullptr && value != reinterpret_cast<char*>(-1) && value[0] != '\0') {
      keys.push_back({value, key.scan});
    }
  }
  return keys;
}

}  // namespace docwrap

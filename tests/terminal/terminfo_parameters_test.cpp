#include "terminal/terminfo_parameters.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/emulated_terminal.h"

// terminfo's macros (lines, columns, bell, ...) stay in this file, after every other header.
#include <ncursesw/term.h>

namespace docwrap::testing {
namespace {

// The names of the entries in terminfo folders: one file each, under a folder per letter.
std::vector<std::string> entries_in(const std::vector<std::string>& folders) {
  std::vector<std::string> names;
  for (const std::string& folder : folders) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_regular_file()) names.push_back(it->path().filename().string());
    }
  }
  return names;
}

// Every move and colour the display makes of a usual form, made without tiparm,
// is what tiparm makes of it, for every installed entry and the tests' own.
TEST(MadeSimply, AgreesWithTiparmOverTheInstalledEntries) {
  const std::string own = own_terminfo();
  ASSERT_NE(own, "");
  setenv("TERMINFO", own.c_str(), 1);
  const std::vector<std::string> names =
      entries_in({"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo", own});
  const char* const capabilities[] = {"cup", "cuf", "cub",   "cuu",   "cud",
                                      "ech", "csr", "setaf", "setab", "home"};
  const int values[][2] = {{0, 0},  {0, 79},   {1, 1},     {9, 10},       {23, 79},
                           {24, 0}, {99, 100}, {254, 255}, {1000, 32766}, {65534, 65534}};
  const int none = ::open("/dev/null", O_RDWR);
  int entries = 0, calls = 0;
  for (const std::string& name : names) {
    int error = 0;
    if (setupterm(name.c_str(), none, &error) != 0) continue;
    ++entries;
    for (const char* capability : capabilities) {
      char* text = tigetstr(capability);
      if (text == nullptr || text == reinterpret_cast<char*>(-1) || text[0] == '\0') continue;
      const std::string stripped = without_padding(text);
      for (const auto& [first, second] : values) {
        std::string made;
        if (!made_simply(stripped, first, second, made)) break;
        const char* by_tiparm = tiparm(stripped.c_str(), first, second);
        ASSERT_NE(by_tiparm, nullptr) << name << " " << capability;
        EXPECT_EQ(made, without_padding(by_tiparm))
            << name << " " << capability << " " << first << "," << second;
        ++calls;
      }
    }
    del_curterm(cur_term);
  }
  ::close(none);
  unsetenv("TERMINFO");
  EXPECT_GT(entries, 10);
  EXPECT_GT(calls, 500);
  std::printf("made_simply agreed with tiparm on %d calls over %d entries\n", calls, entries);
}

}  // namespace
}  // namespace docwrap::testing

/*
 * Checks the bash completion script against the command tables, so that neither can change without
 * the other. The script is read as text and never run: its word lists and case patterns are picked
 * out line by line into a `Completion`. The test then compares in both directions, looking for a
 * pattern for each option that takes a value and for an option behind each pattern.
 */
#include "app/commands.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/view_command.h"

namespace docwrap {
namespace {

// The bash completion, as its lists stand in the file that is installed.
struct Completion {
  std::vector<std::string> word_lists;   // each compgen -W '...', in order
  std::vector<std::string> file_values;  // CMD:OPTION patterns that complete file names
  std::vector<std::string> own_values;   // CMD:OPTION patterns that complete nothing
};

// The alternatives of a case pattern line, "  build:-o | text:-o)", or none.
std::vector<std::string> case_patterns(const std::string& line) {
  const size_t start = line.find_first_not_of(' ');
  // A blank line has to leave here before `back()`, which must not be called on an empty string.
  if (start == std::string::npos || line.back() != ')') return {};
  std::vector<std::string> patterns;
  const std::string all = line.substr(start, line.size() - start - 1);
  // For "  build:-o | text:-o)" `all` is "build:-o | text:-o": the first bar is at 8, so the next
  // alternative starts at 11. Without a further bar, `substr` gets an oversized length and simply
  // runs to the end.
  for (size_t from = 0;;) {
    const size_t bar = all.find(" | ", from);
    const std::string pattern = all.substr(from, bar - from);
    const size_t colon = pattern.find(':');
    // Other shell lines can end in a parenthesis too. One alternative without a command before its
    // colon, or with a blank, a dollar sign or a quote, discards the whole line.
    if (colon == 0 || colon == std::string::npos ||
        pattern.find_first_of(" $\"'") != std::string::npos) {
      return {};
    }
    patterns.push_back(pattern);
    if (bar == std::string::npos) return patterns;
    from = bar + 3;
  }
}

// A script that can't be opened yields no lines and so an empty result, which the test's check on
// the number of word lists reports.
Completion read_completion() {
  std::ifstream in(std::string(DOCWRAP_SOURCE_DIR) + "/completion/docwrap");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  Completion completion;
  const std::string words = "compgen -W '";
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t at = lines[i].find(words);
    if (at != std::string::npos) {
      const size_t begin = at + words.size();
      completion.word_lists.push_back(lines[i].substr(begin, lines[i].find('\'', begin) - begin));
    }
    const std::vector<std::string> patterns = case_patterns(lines[i]);
    // The line after the patterns decides their kind, so patterns on the very last line have
    // nothing to be judged by and are passed over.
    if (patterns.empty() || i + 1 == lines.size()) continue;
    std::vector<std::string>& kind = lines[i + 1].find("compgen -f") != std::string::npos
                                         ? completion.file_values
                                         : completion.own_values;
    kind.insert(kind.end(), patterns.begin(), patterns.end());
  }
  return completion;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// An option's value that names a file, as the commands' --help calls it.
bool names_a_file(const OptionName& option) {
  // The lookup builds a `std::string` from the value, so a null value must be ruled out first, as
  // the test does.
  const std::set<std::string> kFileValues = {"FILE", "OUT", "OUTPUT"};
  return kFileValues.contains(option.value);
}

TEST(Commands, TheCompletionOffersWhatTheCommandsTake) {
  const Completion completion = read_completion();
  // Both lists are indexed below, so the test has to stop here if one is missing. Their order in
  // the script matters too: first words, then viewer switches.
  ASSERT_EQ(completion.word_lists.size(), 2u);
  std::vector<std::string> first_words;
  for (const CommandEntry& command : commands()) first_words.emplace_back(command.name);
  for (const OptionLine& option : kAnsweredOptions) {
    first_words.push_back(option_text(option.name));
    first_words.push_back(std::string("-") + option.name.letter);
  }
  // The lists are compared as joined text, so the script must keep the order of the tables, with
  // each answered option's long form before its letter.
  EXPECT_EQ(completion.word_lists[0], joined(first_words));
  std::vector<std::string> switches;
  for (const ViewerSwitch& viewer_switch : kViewerSwitches)
    switches.emplace_back(viewer_switch.name);
  EXPECT_EQ(completion.word_lists[1], joined(switches));

  // Each option that takes a value has its value completed, as a file name or not at all.
  std::set<std::string> unused(completion.file_values.begin(), completion.file_values.end());
  unused.insert(completion.own_values.begin(), completion.own_values.end());
  for (const CommandEntry& command : commands()) {
    for (const OptionLine& line : command.options) {
      if (!line.name.value) continue;
      // An option `output` with letter `o` of a command `build` gives "build:--output" and
      // "build:-o", and each form needs a match of its own.
      std::vector<std::string> forms = {std::string(command.name) + ":--" + line.name.name};
      if (line.name.letter) forms.push_back(std::string(command.name) + ":-" + line.name.letter);
      for (const std::string& form : forms) {
        const auto& right =
            names_a_file(line.name) ? completion.file_values : completion.own_values;
        bool found = false;
        for (const std::string& pattern : right) {
          // `fnmatch` returns 0 on a match. The loop doesn't stop at the first one, so overlapping
          // patterns all count as used.
          if (fnmatch(pattern.c_str(), form.c_str(), 0) == 0) found = true, unused.erase(pattern);
        }
        EXPECT_TRUE(found) << form << " is not among the completion's "
                           << (names_a_file(line.name) ? "file" : "free") << " values";
      }
    }
  }
  // The message is evaluated only on failure, when the set has at least one element to
  // dereference.
  EXPECT_TRUE(unused.empty()) << "no option takes a value at " << *unused.begin();
}

}  // namespace
}  // namespace docwrap

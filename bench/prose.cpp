/*
 * Makes filler prose from a fixed word list and a seeded generator. generated_text seeds a Random
 * with the line count and calls paragraph until it has enough lines; paragraph wraps what sentence
 * returns. One Random is passed by reference through all of them, so the order of the draws is
 * part of the result: adding, dropping or moving a call to below changes the text that follows.
 */
#include "prose.h"

#include <cstdint>
#include <sstream>
#include <vector>

namespace docwrap::bench {

namespace {

// Each word starts with a lower-case ASCII letter, which the capitalising in sentence relies on.
// kSearchWord is not in the list, so the one draw in sentence alone decides how often it occurs.
constexpr const char* kWords[] = {
    "the",     "of",      "harbour", "and",    "a",      "ship",     "to",      "in",
    "river",   "was",     "night",   "light",  "that",   "keeper",   "wind",    "stone",
    "across",  "under",   "old",     "tower",  "from",   "with",     "north",   "water",
    "could",   "every",   "long",    "before", "signal", "morning",  "quiet",   "shore",
    "beyond",  "channel", "weather", "door",   "rope",   "evening",  "between", "lamp",
    "their",   "against", "bright",  "slowly", "along",  "village",  "gate",    "road",
    "through", "winter",  "boat",    "small",  "mark",   "distance", "coast",   "still",
    "above",   "returned"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// A small linear congruential generator: the same documents on every machine.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  int below(int n) {
    // The product is meant to wrap modulo 2^32. The low 8 bits are dropped because with a
    // power-of-two modulus they repeat after short periods. n must be above 0.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state_;
};

std::string sentence(Random& random) {
  std::string text;
  // 6 to 17 words, as below(12) gives 0 to 11.
  int words = 6 + random.below(12);
  for (int i = 0; i < words; ++i) {
    std::string word =
        (i > 0 && random.below(250) == 0) ? kSearchWord : kWords[random.below(kWordCount)];
    if (i == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text + (random.below(5) == 0 ? "," : ".");
}

// One paragraph wrapped at blanks to width columns; a TAB counts 8.
std::vector<std::string> paragraph(Random& random, int width) {
  bool indented = random.below(7) == 0;
  std::vector<std::string> lines;
  std::string line = indented ? "\t" : "";
  int column = indented ? 8 : 0;
  int sentences = 2 + random.below(6);
  for (int s = 0; s < sentences; ++s) {
    std::istringstream words(sentence(random));
    std::string word;
    while (words >> word) {
      // A blank is due only after a word; after the opening TAB column is already 8 but none is
      // added. At column 75 of 80 a five-letter word needs 6, and 81 is too wide, so it starts the
      // next line and needs 5.
      int needed = static_cast<int>(word.size()) + (column > 0 && line != "\t" ? 1 : 0);
      if (column + needed > width) {
        lines.push_back(line);
        line.clear();
        column = 0;
        needed = static_cast<int>(word.size());
      }
      if (column > 0 && line != "\t") line += ' ';
      line += word;
      column += needed;
    }
  }
  // The loop pushes a line only when the next word does not fit, so the last one is still pending
  // here.
  lines.push_back(line);
  return lines;
}

}  // namespace

std::string generated_text(int line_count, int width) {
  Random random(static_cast<uint32_t>(line_count));
  std::string text;
  int lines = 0;
  while (lines < line_count) {
    // This blank line may be the last one wanted; the check in the loop below then stops before a
    // paragraph line is added.
    if (lines > 0) {
      text += '\n';
      ++lines;
    }
    for (const std::string& line : paragraph(random, width)) {
      if (lines == line_count) break;
      text += line + '\n';
      ++lines;
    }
  }
  return text;
}

}  // namespace docwrap::bench

// Stand-ins for characters the PC character set lacks: the usual ASCII forms of
// typographic quotes, dashes, spaces, symbols, ligatures and accented letters,
// and the record of where a text used them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docwrap {

// The ASCII text that stands for code: empty for a mark that is dropped (a
// zero-width space, a combining accent); nullopt when there is none.
std::optional<std::string_view> stand_in(char32_t code);

// Why code, which CP437 lacks, was refused: "U+20AC (€) has no CP437 character; without
// --strict it is written as "EUR"", or "U+0416 (Ж) has no CP437 character and no stand-in".
std::string refusal(char32_t code);

// Each character written as its stand-in, where it first occurred and how often.
class StandInLog {
 public:
  void note(char32_t code, size_t line, size_t column);
  // One line per character, in the order of first use:
  // "line 3, column 7: warning: U+2019 (’) has no CP437 character; written as "'" here and
  // 2 more times"
  std::vector<std::string> warnings() const;

 private:
  struct Use {
    char32_t code;
    size_t line;
    size_t column;
    size_t count;
  };
  std::vector<Use> uses_;
};

}  // namespace docwrap

// Stand-ins for characters the PC character set lacks: a letter's base letters,
// else the usual ASCII forms of typographic quotes, dashes, spaces, symbols and
// ligatures; the record of where a text used them, and of what it could not write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docwrap {

// The text, in UTF-8, that stands for code, which CP437 cannot hold or cannot
// store as itself: empty for a mark that is dropped (a zero-width space, a combining
// accent); nullopt when there is none.
std::optional<std::string> stand_in(char32_t code);

// A stand-in's CP437 bytes: CP437 has every character of one (and of --replace's).
std::string cp437_bytes(std::string_view utf8);

// "U+00DF (ß)", as the messages name a character.
std::string named(char32_t code);

// Why code is not written as itself: "U+2019 (’) has no CP437 character", or
// "U+00A0 ( ) is CP437 FFh, the F3 mark" for a glyph whose byte means something else.
std::string why_not_itself(char32_t code);

// Why code, which CP437 lacks, was refused: "U+20AC (€) has no CP437 character; without
// --strict it is written as "EUR"", or "U+0416 (Ж) has no CP437 character and no stand-in".
std::string refusal(char32_t code);

// Each character written otherwise than as itself, where it first occurred and how often.
class StandInLog {
 public:
  // One use of the character key, written as `written`; what() says why, as
  // "U+2019 (’) has no CP437 character", and is asked at its first use only.
  template <class What>
  void note(char32_t key, size_t line, size_t column, std::string_view written, What what) {
    for (Use& use : uses_) {
      if (use.key == key) {
        ++use.count;
        return;
      }
    }
    uses_.push_back({key, line, column, 1, std::string(written), what()});
  }
  // One line per character, in the order of first use:
  // "line 3, column 7: warning: U+2019 (’) has no CP437 character; written as "'" here and
  // 2 more times"
  std::vector<std::string> warnings() const;

 private:
  struct Use {
    char32_t key;
    size_t line;
    size_t column;
    size_t count;
    std::string written;
    std::string what;
  };
  std::vector<Use> uses_;
};

// Characters that cannot be written, place by place: the first few with their line
// and column, the rest only counted.
class UnwritableLog {
 public:
  static constexpr size_t kListed = 20;

  // why() says what the character is, as refusal() does; asked only for a listed place.
  template <class Why>
  void note(size_t line, size_t column, Why why) {
    if (places_.size() < kListed) {
      places_.push_back("line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": " + why());
    }
    ++count_;
  }
  bool empty() const { return count_ == 0; }
  // The listed places, then, for more than one, how many there are and what --replace does.
  std::vector<std::string> errors() const;

 private:
  std::vector<std::string> places_;
  size_t count_ = 0;
};

}  // namespace docwrap

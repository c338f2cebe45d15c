/*
 * Chooses replacement text for characters that CP437 lacks or cannot store as themselves, and
 * words the messages about them. stand_in tries the accent-free letters first, then the sorted
 * table, then the ranges; refusal asks it too, so that the error names the text a run without
 * --strict would write. The two logs gather places through note, and warnings and errors turn them
 * into lines afterwards. The reasons in them come from the callers, as why_not_itself and refusal
 * word them.
 */
#include "app/stand_ins.h"

#include <algorithm>

#include "app/message_format.h"
#include "app/normal_forms.h"
#include "image/doc_image.h"
#include "pc/cp437.h"
#include "pc/utf8.h"

namespace docwrap {

namespace {

struct StandIn {
  char32_t code;
  const char* text;
};

// Sorted by code point. Characters CP437 has (é, ½, «, ß, the box lines...) are
// not here, nor letters whose accents come off (Ŝ, ǽ, ﬁ); U+00A0, U+2022 and U+25CB are,
// as their CP437 bytes are the F3 mark, the bell that a help box would ring, and TAB.
constexpr StandIn kStandIns[] = {
    {0x00A0, " "},   {0x00A6, "|"},    {0x00A8, "\""}, {0x00A9, "(C)"}, {0x00AD, ""},
    {0x00AE, "(R)"}, {0x00AF, "-"},    {0x00B3, "3"},  {0x00B4, "'"},   {0x00B8, ","},
    {0x00B9, "1"},   {0x00BE, "3/4"},  {0x00D0, "D"},  {0x00D7, "x"},   {0x00D8, "O"},
    {0x00DE, "TH"},  {0x00F0, "d"},    {0x00F8, "o"},  {0x00FE, "th"},  {0x0110, "D"},
    {0x0111, "d"},   {0x0126, "H"},    {0x0127, "h"},  {0x0131, "i"},   {0x0138, "q"},
    {0x013F, "L"},   {0x0140, "l"},    {0x0141, "L"},  {0x0142, "l"},   {0x0149, "'n"},
    {0x014A, "N"},   {0x014B, "n"},    {0x0152, "OE"}, {0x0153, "oe"},  {0x0166, "T"},
    {0x0167, "t"},   {0x02B9, "'"},    {0x02BA, "\""}, {0x02BB, "'"},   {0x02BC, "'"},
    {0x02C6, "^"},   {0x02C8, "'"},    {0x02CB, "`"},  {0x02DC, "~"},   {0x2010, "-"},
    {0x2011, "-"},   {0x2012, "-"},    {0x2013, "-"},  {0x2014, "--"},  {0x2015, "-"},
    {0x2018, "'"},   {0x2019, "'"},    {0x201A, ","},  {0x201B, "'"},   {0x201C, "\""},
    {0x201D, "\""},  {0x201E, ",,"},   {0x201F, "\""}, {0x2022, "*"},   {0x2024, "."},
    {0x2025, ".."},  {0x2026, "..."},  {0x2032, "'"},  {0x2033, "\""},  {0x2035, "`"},
    {0x2039, "<"},   {0x203A, ">"},    {0x2043, "-"},  {0x2044, "/"},   {0x20AC, "EUR"},
    {0x2116, "No"},  {0x2122, "(TM)"}, {0x21D0, "<="}, {0x21D2, "=>"},  {0x21D4, "<=>"},
    {0x2212, "-"},   {0x2215, "/"},    {0x2216, "\\"}, {0x2217, "*"},   {0x2223, "|"},
    {0x2236, ":"},   {0x223C, "~"},    {0x2260, "!="}, {0x25CB, "o"},   {0xFEFF, ""},
};
// stand_in finds entries by binary search, which could miss some in an unsorted table; an entry
// out of place stops the build.
static_assert(std::is_sorted(std::begin(kStandIns), std::end(kStandIns),
                             [](const StandIn& a, const StandIn& b) { return a.code < b.code; }));

// Runs of code points that share one stand-in.
struct StandInRange {
  char32_t first;
  char32_t last;
  const char* text;
};

// Tried after the table and in order, so the first match wins; both ends belong to the range.
constexpr StandInRange kRanges[] = {
    {0x0300, 0x036F, ""},   // combining accents
    {0x2000, 0x200A, " "},  // spaces of every width
    {0x200B, 0x200D, ""},   // zero-width space and joiners
    {0x202F, 0x202F, " "}, {0x205F, 0x205F, " "}, {0x2060, 0x2060, ""}, {0x3000, 0x3000, " "},
};

// The letters of code without their accents, when CP437 has every one.
std::optional<std::string> plain_letters(char32_t code) {
  // All or nothing: one letter without a CP437 byte rejects the lot, so that a ligature is not
  // written in part. Ŝ gives S.
  const std::u32string letters = base_letters(code);
  if (letters.empty()) return std::nullopt;
  std::string text;
  for (char32_t letter : letters) {
    uint8_t byte = 0;
    if (!unicode_to_cp437(letter, byte)) return std::nullopt;
    text += encode_utf8(letter);
  }
  return text;
}

std::string quoted(std::string_view text) {
  if (text.empty()) return "nothing";
  char quote = text.find('"') == std::string_view::npos ? '"' : '\'';
  return quote + std::string(text) + quote;
}

}  // namespace

std::optional<std::string> stand_in(char32_t code) {
  uint8_t byte = 0;
  // Only a character CP437 lacks may lose its accents; one whose byte means something else goes
  // straight to the table, as U+00A0 does.
  if (!unicode_to_cp437(code, byte)) {
    if (std::optional<std::string> letters = plain_letters(code)) return letters;
  }
  const StandIn* found =
      std::lower_bound(std::begin(kStandIns), std::end(kStandIns), code,
                       [](const StandIn& entry, char32_t wanted) { return entry.code < wanted; });
  // lower_bound gives the first entry not below code, which may be another character: U+2020 lands
  // on U+2022.
  if (found != std::end(kStandIns) && found->code == code) return found->text;
  for (const StandInRange& range : kRanges) {
    if (code >= range.first && code <= range.last) return range.text;
  }
  return std::nullopt;
}

std::string cp437_bytes(std::string_view utf8) {
  std::string bytes;
  for (size_t at = 0; at < utf8.size();) {
    uint8_t byte = '?';
    // A byte that does not decode becomes one '?' and is stepped over singly, as the loop has no
    // other way forward.
    if (std::optional<char32_t> code = decode_next(utf8, at)) {
      unicode_to_cp437(*code, byte);
    } else {
      ++at;
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

std::string named(char32_t code) {
  return code_point_name(code) + " (" + encode_utf8(code) + ")";
}

std::string why_not_itself(char32_t code) {
  uint8_t byte = 0;
  if (!unicode_to_cp437(code, byte)) return named(code) + " has no CP437 character";
  const char* meaning = byte == kTab      ? ", the TAB"
                        : byte == kF2Mark ? ", the F2 mark"
                                          : ", the F3 mark";
  return named(code) + " is CP437 " + hex_byte(byte) + meaning;
}

std::string refusal(char32_t code) {
  std::string shown = named(code) + " has no CP437 character";
  std::optional<std::string> text = stand_in(code);
  if (!text) return shown + " and no stand-in";
  return shown + "; without --strict it is written as " + quoted(*text);
}

std::vector<std::string> StandInLog::warnings() const {
  std::vector<std::string> lines;
  for (const Use& use : uses_) {
    std::string line = "line " + std::to_string(use.line) + ", column " +
                       std::to_string(use.column) + ": warning: " + use.what + "; written as " +
                       quoted(use.written);
    // count includes the first use: 3 uses read "here and 2 more times", 2 read "here and 1 more
    // time".
    if (use.count > 1) {
      line +=
          " here and " + std::to_string(use.count - 1) + " more time" + (use.count > 2 ? "s" : "");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> UnwritableLog::errors() const {
  std::vector<std::string> lines = places_;
  if (count_ < 2) return lines;  // one refusal says it all
  std::string total = std::to_string(count_) + " characters cannot be written";
  // With 25 refusals the 20 listed places are followed by "25 characters cannot be written, 5 more
  // than the 20 above"; with 2 to 20 the total stands alone, as each place is listed.
  if (count_ > places_.size()) {
    total += ", " + std::to_string(count_ - places_.size()) + " more than the " +
             std::to_string(places_.size()) + " above";
  }
  lines.push_back(total + "; --replace C writes C in their place");
  return lines;
}

}  // namespace docwrap

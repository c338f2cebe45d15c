#include "app/stand_ins.h"

#include <algorithm>

#include "app/message_format.h"
#include "pc/cp437.h"
#include "pc/utf8.h"

namespace docwrap {

namespace {

struct StandIn {
  char32_t code;
  const char* text;
};

// Sorted by code point. Characters CP437 has (é, ½, «, ß, the box lines...) are
// not here; U+00A0, U+2022 and U+25CB are, as their CP437 bytes are the F3 mark, the
// bell that a help box would ring, and TAB.
constexpr StandIn kStandIns[] = {
    {0x00A0, " "},    {0x00A6, "|"},   {0x00A8, "\""},  {0x00A9, "(C)"}, {0x00AD, ""},
    {0x00AE, "(R)"},  {0x00AF, "-"},   {0x00B3, "3"},   {0x00B4, "'"},   {0x00B8, ","},
    {0x00B9, "1"},    {0x00BE, "3/4"}, {0x00C0, "A"},   {0x00C1, "A"},   {0x00C2, "A"},
    {0x00C3, "A"},    {0x00C8, "E"},   {0x00CA, "E"},   {0x00CB, "E"},   {0x00CC, "I"},
    {0x00CD, "I"},    {0x00CE, "I"},   {0x00CF, "I"},   {0x00D0, "D"},   {0x00D2, "O"},
    {0x00D3, "O"},    {0x00D4, "O"},   {0x00D5, "O"},   {0x00D7, "x"},   {0x00D8, "O"},
    {0x00D9, "U"},    {0x00DA, "U"},   {0x00DB, "U"},   {0x00DD, "Y"},   {0x00DE, "TH"},
    {0x00E3, "a"},    {0x00F0, "d"},   {0x00F5, "o"},   {0x00F8, "o"},   {0x00FD, "y"},
    {0x00FE, "th"},   {0x0132, "IJ"},  {0x0133, "ij"},  {0x0149, "'n"},  {0x0152, "OE"},
    {0x0153, "oe"},   {0x0218, "S"},   {0x0219, "s"},   {0x021A, "T"},   {0x021B, "t"},
    {0x02B9, "'"},    {0x02BA, "\""},  {0x02BB, "'"},   {0x02BC, "'"},   {0x02C6, "^"},
    {0x02C8, "'"},    {0x02CB, "`"},   {0x02DC, "~"},   {0x2010, "-"},   {0x2011, "-"},
    {0x2012, "-"},    {0x2013, "-"},   {0x2014, "--"},  {0x2015, "-"},   {0x2018, "'"},
    {0x2019, "'"},    {0x201A, ","},   {0x201B, "'"},   {0x201C, "\""},  {0x201D, "\""},
    {0x201E, ",,"},   {0x201F, "\""},  {0x2022, "*"},   {0x2024, "."},   {0x2025, ".."},
    {0x2026, "..."},  {0x2032, "'"},   {0x2033, "\""},  {0x2035, "`"},   {0x2039, "<"},
    {0x203A, ">"},    {0x2043, "-"},   {0x2044, "/"},   {0x20AC, "EUR"}, {0x2116, "No"},
    {0x2122, "(TM)"}, {0x21D0, "<="},  {0x21D2, "=>"},  {0x21D4, "<=>"}, {0x2212, "-"},
    {0x2215, "/"},    {0x2216, "\\"},  {0x2217, "*"},   {0x2223, "|"},   {0x2236, ":"},
    {0x223C, "~"},    {0x2260, "!="},  {0x25CB, "o"},   {0xFB00, "ff"},  {0xFB01, "fi"},
    {0xFB02, "fl"},   {0xFB03, "ffi"}, {0xFB04, "ffl"}, {0xFB05, "st"},  {0xFB06, "st"},
    {0xFEFF, ""},
};

// U+0100..U+017F, one base letter each (IJ, 'n and OE come from the table above).
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIiIiJjJjKkqLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Runs of code points that share one stand-in.
struct StandInRange {
  char32_t first;
  char32_t last;
  const char* text;
};

constexpr StandInRange kRanges[] = {
    {0x0300, 0x036F, ""},   // combining accents
    {0x2000, 0x200A, " "},  // spaces of every width
    {0x200B, 0x200D, ""},   // zero-width space and joiners
    {0x202F, 0x202F, " "}, {0x205F, 0x205F, " "}, {0x2060, 0x2060, ""}, {0x3000, 0x3000, " "},
};

// Why code needs a stand-in: CP437 lacks it, or its byte means something else in a record.
std::string why(char32_t code) {
  uint8_t byte = 0;
  if (!unicode_to_cp437(code, byte)) return "has no CP437 character";
  return "is CP437 " + hex_byte(byte) + (byte == 0x09 ? ", the TAB" : ", the F3 mark");
}

std::string quoted(std::string_view text) {
  if (text.empty()) return "nothing";
  char quote = text.find('"') == std::string_view::npos ? '"' : '\'';
  return quote + std::string(text) + quote;
}

}  // namespace

std::optional<std::string_view> stand_in(char32_t code) {
  const StandIn* found =
      std::lower_bound(std::begin(kStandIns), std::end(kStandIns), code,
                       [](const StandIn& entry, char32_t wanted) { return entry.code < wanted; });
  if (found != std::end(kStandIns) && found->code == code) return found->text;
  if (code >= 0x0100 && code <= 0x017F) return std::string_view(&kLatinExtendedA[code - 0x0100], 1);
  for (const StandInRange& range : kRanges) {
    if (code >= range.first && code <= range.last) return range.text;
  }
  return std::nullopt;
}

std::string refusal(char32_t code) {
  std::string shown = code_point_name(code) + " (" + encode_utf8(code) + ") has no CP437 character";
  std::optional<std::string_view> text = stand_in(code);
  if (!text) return shown + " and no stand-in";
  return shown + "; without --strict it is written as " + quoted(*text);
}

void StandInLog::note(char32_t code, size_t line, size_t column) {
  for (Use& use : uses_) {
    if (use.code == code) {
      ++use.count;
      return;
    }
  }
  uses_.push_back({code, line, column, 1});
}

std::vector<std::string> StandInLog::warnings() const {
  std::vector<std::string> lines;
  for (const Use& use : uses_) {
    std::string line = "line " + std::to_string(use.line) + ", column " +
                       std::to_string(use.column) + ": warning: " + code_point_name(use.code) +
                       " (" + encode_utf8(use.code) + ") " + why(use.code) + "; written as " +
                       quoted(stand_in(use.code).value_or(""));
    if (use.count > 1) {
      line +=
          " here and " + std::to_string(use.count - 1) + " more time" + (use.count > 2 ? "s" : "");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace docwrap

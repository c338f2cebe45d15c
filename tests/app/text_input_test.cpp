#include "app/text_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"

namespace docwrap {
namespace {

using Lines = std::vector<std::string>;

TextOptions utf8() {
  return TextOptions{};
}
TextOptions cp437() {
  TextOptions options;
  options.cp437 = true;
  return options;
}
// With markup off, braces are plain text, so "{a}" stays three characters.
TextOptions no_markup() {
  TextOptions options;
  options.markup = false;
  return options;
}
// Changes the bytes without setting markers_chosen, so to the converter they are still free to
// move.
TextOptions with_markers(const MarkerBytes& markers) {
  TextOptions options;
  options.markers = markers;
  return options;
}
TextOptions strict() {
  TextOptions options;
  options.strict = true;
  return options;
}
// This overload adds to options already made, as in no_markup(cp437()). The options come by value,
// so the caller's are left alone.
TextOptions no_markup(TextOptions options) {
  options.markup = false;
  return options;
}
// Index 1 is pair B. The byte itself stays E1h; only the leave to move it is taken away.
TextOptions chosen_b(TextOptions options) {
  options.markers_chosen[1] = true;
  return options;
}
// Fixes the three pairs at their bytes, so that those bytes in CP437 input are read as markers and
// not as characters of the text.
TextOptions chosen(TextOptions options) {
  options.markers_chosen.fill(true);
  return options;
}
// The replacement is a Unicode character, not a CP437 byte: 0xDF is the sharp s, which is stored
// as E1h.
TextOptions replace(TextOptions options, char32_t with = '?') {
  options.replacement = with;
  return options;
}

// Shown when a conversion fails against expectation, so that the log holds the converter's own
// messages.
std::string errors_of(const TextConversion& result) {
  return ::testing::PrintToString(result.errors);
}

struct ConvertCase {
  const char* what;
  std::string input;
  TextOptions options;
  // The expected records, in CP437 bytes with the markers in them and without line ends.
  Lines lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const ConvertCase& c, std::ostream* out) {
  *out << c.what;
}

class ConvertTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTest, GivesTheRecords) {
  TextConversion result = convert_text(GetParam().input, GetParam().options);
  // Stops at a failed conversion and shows its errors, before the records are compared.
  ASSERT_TRUE(result.ok) << errors_of(result);
  EXPECT_EQ(result.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConvertTest,
    ::testing::Values(
        ConvertCase{"lf", "one\ntwo\n", utf8(), {"one", "two"}},
        ConvertCase{"crlf and no last line end", "one\r\ntwo", utf8(), {"one", "two"}},
        ConvertCase{"blank lines kept", "a\n\n  \nb\n", utf8(), {"a", "", "  ", "b"}},
        ConvertCase{"empty input is one empty line", "", utf8(), {""}},
        ConvertCase{"utf8 to cp437",
                    "caf\xC3\xA9 \xE2\x94\x80\xE2\x98\xBA\t!",
                    utf8(),
                    {"caf\x82 \xC4\x01\t!"}},
        ConvertCase{"byte order mark skipped", "\xEF\xBB\xBFhi", utf8(), {"hi"}},
        ConvertCase{"cp437 bytes as they are", "\x82\xDA\x01\t", cp437(), {"\x82\xDA\x01\t"}},
        ConvertCase{"stand-ins for what cp437 lacks",
                    "\xE2\x80\x9Cso\xE2\x80\x9D \xE2\x80\x93 5\xE2\x82\xAC\xE2\x80\xA6 "
                    "\xC5\x81\xC3\xB3"
                    "d\xC5\xBA",
                    utf8(),
                    {"\"so\" - 5EUR... L\xA2"
                     "dz"}},
        ConvertCase{"no-break space and a circle that is the tab byte",
                    "a\xC2\xA0"
                    "b \xE2\x97\x8B",
                    utf8(),
                    {"a b o"}},
        ConvertCase{"decomposed accents joined to their letters",
                    "cafe\xCC\x81 A\xCC\x8A"
                    "a\xCC\x88",
                    utf8(),
                    {"caf\x82 \x8F\x84"}},
        ConvertCase{"letters cp437 lacks without their accents",
                    "s\xCC\x82 \xC5\x9D \xC7\xBD \xEF\xBC\xA1 x\xCC\x81",
                    utf8(),
                    {"s s \x91 A x"}},
        ConvertCase{
            "replace what cannot be written", "\xD0\x96x\xE2\x80\x99", replace(strict()), {"?x?"}},
        ConvertCase{
            "replace marks in cp437", std::string("a\0b\xFF", 4), replace(cp437()), {"a?b?"}}),
    CaseName());

TEST(ConvertText, WarnsOncePerStandInWithItsFirstPlace) {
  // Columns count characters and not bytes: the apostrophe is the third character although it
  // takes three bytes. Its three uses on three lines make one warning, placed at the first and
  // counting the other two.
  TextConversion result =
      convert_text("it\xE2\x80\x99s\n\xE2\x80\xA6 and it\xE2\x80\x99s\nand\xE2\x80\x99s", utf8());
  ASSERT_TRUE(result.ok) << errors_of(result);
  EXPECT_EQ(result.lines, (Lines{"it's", "... and it's", "and's"}));
  EXPECT_EQ(result.warnings,
            (Lines{"line 1, column 3: warning: U+2019 (\xE2\x80\x99) has no CP437 character; "
                   "written as \"'\" here and 2 more times",
                   "line 2, column 1: warning: U+2026 (\xE2\x80\xA6) has no CP437 character; "
                   "written as \"...\""}));
  // Nothing is lost in these two, as the letter is in CP437 whether it comes as one character or
  // as a letter and an accent, so there is nothing to warn of.
  EXPECT_TRUE(convert_text("caf\xC3\xA9", utf8()).warnings.empty());
  EXPECT_TRUE(convert_text("cafe\xCC\x81", utf8()).warnings.empty());
  EXPECT_EQ(convert_text("\xD0\x96 \xD0\x96", replace(utf8(), 0xB0)).warnings,
            (Lines{"line 1, column 1: warning: U+0416 (\xD0\x96) has no CP437 character; written "
                   "as \"\xC2\xB0\" here and 1 more time"}));
}

// The opening and the closing tag give the same byte, which switches the colour on and off. A span
// that crosses a line end is therefore closed at the end of the record and opened again in the
// next. "{{" gives one brace, so four give two, and a lone closing brace is plain text. Hex digits
// and the h are read in either case. A record that holds 00h needs its length spelled out.
INSTANTIATE_TEST_SUITE_P(
    Markup, ConvertTest,
    ::testing::Values(
        ConvertCase{"colour pair", "x{a}key{/a}y", utf8(), {"x\xE0key\xE0y"}},
        ConvertCase{"pairs b and c",
                    "{b}B{/b}{c}C{/c}",
                    utf8(),
                    {"\xE1"
                     "B\xE1\xE2"
                     "C\xE2"}},
        ConvertCase{"span over lines closes each line",
                    "{b}one\ntwo{/b} three",
                    utf8(),
                    {"\xE1one\xE1", "\xE1two\xE1 three"}},
        ConvertCase{
            "marks", "Keys{F2}\n{F3}Vendor", utf8(), {std::string("Keys\0", 5), "\xFFVendor"}},
        ConvertCase{
            "names in either case", "{A}x{/A}{f2}", utf8(), {std::string("\xE0x\xE0\0", 4)}},
        ConvertCase{"escape", "{{a} and {{{{ and }", utf8(), {"{a} and {{ and }"}},
        ConvertCase{"mark inside a span takes its colour",
                    "{c}a{F3}{/c}",
                    utf8(),
                    {"\xE2"
                     "a\xFF\xE2"}},
        ConvertCase{"markup off", "{a}x{/a} {", no_markup(), {"{a}x{/a} {"}},
        ConvertCase{"a byte as it is, even a marker",
                    "{E0h}x{0dH}{a}{e1h}{/a}",
                    utf8(),
                    {"\xE0x\x0D\xE0\xE1\xE0"}},
        ConvertCase{"markup with cp437 input", "{a}\x82{/a}", cp437(), {"\xE0\x82\xE0"}},
        ConvertCase{
            "other marker bytes", "{a}x{/a}", with_markers({0xF0, 0xF1, 0xF2}), {"\xF0x\xF0"}}),
    CaseName());

// Fills head with empty lines up to padded_to, then adds tail, whose first line thus falls at the
// top of a page when padded_to is a multiple of 24. A head that is already longer gets no padding.
Lines page_of(Lines head, size_t padded_to, Lines tail) {
  while (head.size() < padded_to) head.emplace_back();
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// A form feed fills the page up to the next multiple of 24 lines: after one line b becomes record
// 24, counted from 0, and after 25 lines z becomes record 48. One that finds the page still empty
// adds nothing, and neither does one with no text after it.
INSTANTIATE_TEST_SUITE_P(
    FormFeeds, ConvertTest,
    ::testing::Values(ConvertCase{"inside a line", "a\fb", utf8(), page_of({"a"}, 24, {"b"})},
                      ConvertCase{"on a line of its own", "a\n\f\nb\n", utf8(),
                                  page_of({"a"}, 24, {"b"})},
                      ConvertCase{"at the top of a page does nothing", "\f\fa", utf8(), {"a"}},
                      ConvertCase{"last in the file adds no page", "a\n\f\n", utf8(), {"a"}},
                      ConvertCase{"empty line after one is kept", "a\f\n\nb", utf8(),
                                  page_of({"a"}, 24, {"", "b"})},
                      ConvertCase{"on the second page", std::string(25, '\n') + "\fz", utf8(),
                                  page_of(Lines(25, ""), 48, {"z"})}),
    CaseName());

TEST(ConvertText, WrapsLongLinesAtEightyCells) {
  std::string words;
  // A word and its blank take 5 cells but 7 bytes in the record, as each marker is a byte that
  // takes no cell.
  for (int i = 0; i < 20; ++i) words += "{a}word{/a} ";
  TextConversion result = convert_text(words + "\nnext", utf8());
  ASSERT_TRUE(result.ok) << errors_of(result);
  // 20 words of 5 cells: 16 on the first row, the markers taking none.
  ASSERT_EQ(result.lines.size(), 3u);
  // 16 words of 7 bytes less the blank at the break, which is dropped: 111 bytes. The second row
  // ends at the line's own end and keeps its last blank.
  EXPECT_EQ(result.lines[0].size(), 16u * 7 - 1);
  EXPECT_EQ(result.lines[1], std::string("\xE0word\xE0 \xE0word\xE0 \xE0word\xE0 \xE0word\xE0 "));
  EXPECT_EQ(result.lines[2], "next");
}

struct ErrorCase {
  const char* what;
  std::string input;
  TextOptions options;
  // Only the start of the first message is compared, so a case may leave out the advice that
  // follows.
  std::string error;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << c.what;
}

class ConvertErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ConvertErrorTest, NamesLineAndColumn) {
  TextConversion result = convert_text(GetParam().input, GetParam().options);
  EXPECT_FALSE(result.ok);
  ASSERT_FALSE(result.errors.empty());
  // Cut to the length of the expected text; a message shorter than that still fails.
  EXPECT_EQ(result.errors[0].substr(0, GetParam().error.size()), GetParam().error)
      << errors_of(result);
}

// Columns count the characters of the input, markup included, so the {/b} after "{a}x" is at
// column 5; an accent joined to its letter adds no column. The 256 marker bytes take no cells, so
// wrapping does not part them and the record grows too long. The markers have to be chosen there,
// or the bytes would count as characters of the text and the pair would move.
INSTANTIATE_TEST_SUITE_P(
    Errors, ConvertErrorTest,
    ::testing::Values(
        ErrorCase{"no cp437 glyph and no stand-in", "ok\nsay \xD0\x96", utf8(),
                  "line 2, column 5: U+0416 (\xD0\x96) has no CP437 character and no stand-in"},
        ErrorCase{"strict refuses a stand-in", "ok\nprice 5\xE2\x82\xAC", strict(),
                  "line 2, column 8: U+20AC (\xE2\x82\xAC) has no CP437 character; without "
                  "--strict it is written as \"EUR\""},
        ErrorCase{"strict: the circle that is the tab byte", "\xE2\x97\x8B", strict(),
                  "line 1, column 1: U+25CB (\xE2\x97\x8B) is CP437 09h, which the viewer shows "
                  "as a TAB"},
        ErrorCase{"stray continuation byte", "\xC3\xA9\x80", utf8(),
                  "line 1, column 2: invalid UTF-8 (byte 80h)"},
        ErrorCase{"truncated sequence", "ab\xE2\x94", utf8(),
                  "line 1, column 3: invalid UTF-8 (byte E2h)"},
        ErrorCase{"overlong form", "\xC0\xAF", utf8(), "line 1, column 1: invalid UTF-8"},
        ErrorCase{"surrogate", "\xED\xA0\x80", utf8(), "line 1, column 1: invalid UTF-8"},
        ErrorCase{"columns count composed characters", "e\xCC\x81\xD0\x96", utf8(),
                  "line 1, column 2: U+0416"},
        ErrorCase{"cp437: the F2 byte", std::string("ab\0", 3), cp437(),
                  "line 1, column 3: byte 00h is the F2 mark, which F2 jumps to; write {F2} for a "
                  "mark"},
        ErrorCase{"cp437: the F3 byte without markup", "\xFF", no_markup(cp437()),
                  "line 1, column 1: byte FFh is the F3 mark, which F3 jumps to"},
        ErrorCase{"character that is the F3 byte",
                  "a\xC2\xA0"
                  "b",
                  strict(), "line 1, column 2: U+00A0 (\xC2\xA0) is CP437 FFh, which F3 jumps to"},
        ErrorCase{"unknown markup", "\n  {x}", utf8(), "line 2, column 3: unknown markup {x}"},
        ErrorCase{"a byte needs two digits", "{E0}", utf8(),
                  "line 1, column 1: unknown markup {E0}"},
        ErrorCase{"brace left open", "a {a b", utf8(),
                  "line 1, column 3: '{' without a closing '}'"},
        ErrorCase{"close without open", "x{/b}", utf8(), "line 1, column 2: {/b} closes no {b}"},
        ErrorCase{"close of another pair", "{a}x{/b}", utf8(),
                  "line 1, column 5: {/b} closes no {b}"},
        ErrorCase{"nested spans", "{a}\n{b}", utf8(),
                  "line 2, column 1: {b} inside {a}, opened at line 1"},
        ErrorCase{"span never closed", "x\n y{c}z\n", utf8(),
                  "line 2, column 3: {c} is never closed"},
        ErrorCase{"record over 255 bytes", "ok\n" + std::string(256, '\xE0'), chosen(cp437()),
                  "line 2: a line after wrapping holds 256 bytes"}),
    CaseName());

TEST(ConvertText, HoldsAtMost7FFFhLinesAndSaysWhereTheyRunOut) {
  // The last line end starts no further line, so 7FFFh of them make 32,767 lines, the most that
  // fit; one more is the first case below.
  EXPECT_TRUE(convert_text(std::string(0x7FFF, '\n'), utf8()).ok);
  const std::string passes =
      ": here the document passes 32,767 lines, after wrapping and page breaks; no more fit";
  struct Case {
    std::string text;
    std::string error;
  };
  std::string paragraph;  // 16 words a row: 40,000 rows from one line
  for (int i = 0; i < 640000; ++i) paragraph += "word ";
  std::string pages;  // a page of 24 lines for each x
  for (int i = 0; i < 1367; ++i) pages += "x\f";
  const Case cases[] = {
      {std::string(0x8000, '\n'), "line 32768" + passes},
      {"first\n" + paragraph + "\nlast", "line 2" + passes},
      {pages, "line 1" + passes},
  };
  for (const Case& c : cases) {
    TextConversion result = convert_text(c.text, utf8());
    EXPECT_FALSE(result.ok);
    // The whole list is compared: running out of lines gives this one error and nothing after it.
    EXPECT_EQ(result.errors, Lines{c.error});
  }
}

TEST(ConvertText, ShowsALongUnknownMarkupCut) {
  // The message quotes 24 characters of the name and then dots, so its length does not grow with
  // the input.
  TextConversion result = convert_text("{" + std::string(100000, 'x') + "}", utf8());
  EXPECT_EQ(result.errors, Lines{"line 1, column 1: unknown markup {" + std::string(24, 'x') +
                                 "...}; known are {a} {/a} {b} {/b} {c} {/c} {F2} {F3}, {E0h} for "
                                 "a byte and {{ for '{'"});
}

TEST(ConvertText, ListsEveryCharacterItCannotWrite) {
  std::string text = "ok \xD0\x96\n";
  for (int i = 0; i < 24; ++i) text += "\xE2\x82\xAC";
  TextConversion result = convert_text(text, strict());
  EXPECT_FALSE(result.ok);
  // 20 places and the line that counts them.
  ASSERT_EQ(result.errors.size(), 21u);
  EXPECT_EQ(result.errors[0],
            "line 1, column 4: U+0416 (\xD0\x96) has no CP437 character and no stand-in");
  EXPECT_EQ(result.errors[19],
            "line 2, column 19: U+20AC (\xE2\x82\xAC) has no CP437 character; without --strict it "
            "is written as \"EUR\"");
  EXPECT_EQ(result.errors[20],
            "25 characters cannot be written, 5 more than the 20 above; --replace C writes C in "
            "their place");
}

// A default marker byte that the text holds as a character moves to one it does not
// hold, its markup with it; a chosen one stays, and a UTF-8 text holding it is refused.
struct MarkerCase {
  const char* what;
  std::string input;
  TextOptions options;
  // The bytes of pairs A, B and C after the conversion, moved or not; not looked at in a refused
  // case.
  MarkerBytes markers;
  Lines lines;
  std::string moved;  // or the error when lines is empty
};

void PrintTo(const MarkerCase& c, std::ostream* out) {
  *out << c.what;
}

class MarkerChoiceTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerChoiceTest, KeepsTheTextsCharacters) {
  const MarkerCase& c = GetParam();
  TextConversion result = convert_text(c.input, c.options);
  // No lines can mean refusal because a conversion that succeeds gives at least one record, even
  // for empty input.
  if (c.lines.empty()) {
    EXPECT_EQ(result.errors, Lines{c.moved});
    return;
  }
  ASSERT_TRUE(result.ok) << errors_of(result);
  EXPECT_EQ(result.lines, c.lines);
  EXPECT_EQ(result.markers, c.markers);
  // Empty when the three pairs kept their bytes, so a case without a move also checks that none is
  // reported.
  EXPECT_EQ(result.markers_moved, c.moved);
}

// In two pieces because the e is a hex digit and would otherwise be read as part of the \x9F
// escape. The sharp s is character 5, the column the refused case names.
const std::string kStrasse =
    "Stra\xC3\x9F"
    "e";

// A pair moves to the next byte that neither the text nor another pair uses: E1h goes to E3h
// because E2h is pair C's. With alpha, sharp s, pi and {E4h} in the text, E0h, E1h, E3h and E4h
// are taken, so A and B get E5h and E6h. An escaped byte moves nothing by itself: {E1h}x leaves
// pair B where it is. Once a sharp s has moved the pair, the same escape stays E1h and is shown as
// a character. The free byte a refusal offers is found alike: E4h when pi holds E3h, else E3h.
INSTANTIATE_TEST_SUITE_P(
    Markers, MarkerChoiceTest,
    ::testing::Values(
        MarkerCase{"a default byte moves",
                   kStrasse + " {a}x{/a}",
                   utf8(),
                   {0xE0, 0xE3, 0xE2},
                   {"Stra\xE1"
                    "e \xE0x\xE0"},
                   "marker byte E1h is the text's \xC3\x9F: pair B takes E3h instead (--marker-b "
                   "E3)"},
        MarkerCase{"two move past the bytes the text holds",
                   "\xCE\xB1 \xC3\x9F \xCF\x80 {F2}{E4h}",
                   utf8(),
                   {0xE5, 0xE6, 0xE2},
                   {std::string("\xE0 \xE1 \xE3 \0\xE4", 8)},
                   "marker bytes E0h and E1h are the text's \xCE\xB1 and \xC3\x9F: pairs A and B "
                   "take E5h and E6h instead (--marker-a E5 --marker-b E6)"},
        MarkerCase{"cp437 byte moves too",
                   "Gro\xE1"
                   "e",
                   cp437(),
                   {0xE0, 0xE3, 0xE2},
                   {"Gro\xE1"
                    "e"},
                   "marker byte E1h is the text's \xC3\x9F: pair B takes E3h instead (--marker-b "
                   "E3)"},
        MarkerCase{"cp437 byte chosen as a marker switches colour",
                   "\xE1x\xE1",
                   chosen_b(cp437()),
                   {0xE0, 0xE1, 0xE2},
                   {"\xE1x\xE1"},
                   ""},
        MarkerCase{
            "an escaped marker byte stays", "{E1h}x", utf8(), {0xE0, 0xE1, 0xE2}, {"\xE1x"}, ""},
        MarkerCase{"the replacement is a character of the text",
                   "\xD0\x96",
                   replace(utf8(), 0xDF),
                   {0xE0, 0xE3, 0xE2},
                   {"\xE1"},
                   "marker byte E1h is the text's \xC3\x9F: pair B takes E3h instead (--marker-b "
                   "E3)"},
        MarkerCase{"chosen: refused with a free byte",
                   "\xCF\x80\n" + kStrasse,
                   chosen_b(utf8()),
                   {},
                   {},
                   "line 2, column 5: U+00DF (\xC3\x9F) is CP437 E1h, the marker byte of pair B; "
                   "choose another with --marker-b (E4 is one the text does not use)"},
        MarkerCase{"its markup in the text: moves, the markup with it",
                   kStrasse + " {b}x{/b}",
                   utf8(),
                   {0xE0, 0xE3, 0xE2},
                   {"Stra\xE1"
                    "e \xE3x\xE3"},
                   "marker byte E1h is the text's \xC3\x9F: pair B takes E3h instead (--marker-b "
                   "E3)"},
        MarkerCase{"cp437 with its markup: moves",
                   "Gro\xE1"
                   "e {b}x{/b}",
                   cp437(),
                   {0xE0, 0xE3, 0xE2},
                   {"Gro\xE1"
                    "e \xE3x\xE3"},
                   "marker byte E1h is the text's \xC3\x9F: pair B takes E3h instead (--marker-b "
                   "E3)"},
        MarkerCase{"its byte escaped in the text: moves, the escape a character",
                   kStrasse + " {E1h}",
                   utf8(),
                   {0xE0, 0xE3, 0xE2},
                   {"Stra\xE1"
                    "e \xE1"},
                   "marker byte E1h is the text's \xC3\x9F: pair B takes E3h instead (--marker-b "
                   "E3)"},
        MarkerCase{"chosen and written by --replace: the character named",
                   "Schnee ist kalt \xE2\x98\x83 {b}x{/b}",
                   chosen_b(replace(utf8(), 0xDF)),
                   {},
                   {},
                   "line 1, column 17: U+2603 (\xE2\x98\x83), written as \xC3\x9F, is CP437 E1h, "
                   "the marker byte of pair B; choose another with --marker-b (E3 is one the text "
                   "does not use)"}),
    CaseName());

}  // namespace
}  // namespace docwrap

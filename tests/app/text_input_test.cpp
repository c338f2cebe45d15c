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
TextOptions no_markup() {
  TextOptions options;
  options.markup = false;
  return options;
}
TextOptions strict() {
  TextOptions options;
  options.strict = true;
  return options;
}

struct ConvertCase {
  const char* what;
  std::string input;
  TextOptions options;
  Lines lines;
};

void PrintTo(const ConvertCase& c, std::ostream* out) {
  *out << c.what;
}

class ConvertTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTest, GivesTheRecords) {
  TextConversion result = convert_text(GetParam().input, GetParam().options);
  ASSERT_TRUE(result.ok) << result.error;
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
        ConvertCase{"cp437 bytes as they are", "\x82\xE0x\xE0\xFF", cp437(), {"\x82\xE0x\xE0\xFF"}},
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
                    {"a b o"}}),
    CaseName());

TEST(ConvertText, WarnsOncePerStandInWithItsFirstPlace) {
  TextConversion result =
      convert_text("it\xE2\x80\x99s\n\xE2\x80\xA6 and it\xE2\x80\x99s\nand\xE2\x80\x99s", utf8());
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.lines, (Lines{"it's", "... and it's", "and's"}));
  EXPECT_EQ(result.warnings,
            (Lines{"line 1, column 3: warning: U+2019 (\xE2\x80\x99) has no CP437 character; "
                   "written as \"'\" here and 2 more times",
                   "line 2, column 1: warning: U+2026 (\xE2\x80\xA6) has no CP437 character; "
                   "written as \"...\""}));
  EXPECT_TRUE(convert_text("caf\xC3\xA9", utf8()).warnings.empty());
}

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
        ConvertCase{"other marker bytes",
                    "{a}x{/a}",
                    TextOptions{false, true, {0xF0, 0xF1, 0xF2}},
                    {"\xF0x\xF0"}}),
    CaseName());

Lines page_of(Lines head, size_t padded_to, Lines tail) {
  while (head.size() < padded_to) head.emplace_back();
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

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
  for (int i = 0; i < 20; ++i) words += "{a}word{/a} ";
  TextConversion result = convert_text(words + "\nnext", utf8());
  ASSERT_TRUE(result.ok) << result.error;
  // 20 words of 5 cells: 16 on the first row, the markers taking none.
  ASSERT_EQ(result.lines.size(), 3u);
  EXPECT_EQ(result.lines[0].size(), 16u * 7 - 1);
  EXPECT_EQ(result.lines[1], std::string("\xE0word\xE0 \xE0word\xE0 \xE0word\xE0 \xE0word\xE0 "));
  EXPECT_EQ(result.lines[2], "next");
}

struct ErrorCase {
  const char* what;
  std::string input;
  TextOptions options;
  std::string error;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << c.what;
}

class ConvertErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ConvertErrorTest, NamesLineAndColumn) {
  TextConversion result = convert_text(GetParam().input, GetParam().options);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.substr(0, GetParam().error.size()), GetParam().error) << result.error;
}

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
        ErrorCase{"character that is a marker byte",
                  "Stra\xC3\x9F"
                  "e",
                  utf8(),
                  "line 1, column 5: U+00DF (\xC3\x9F) is CP437 E1h, the marker byte of pair B; "
                  "choose another with --marker-b"},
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
        ErrorCase{"record over 255 bytes", "ok\n" + std::string(256, '\xE0'), cp437(),
                  "line 2: a line after wrapping holds 256 bytes"}),
    CaseName());

TEST(ConvertText, HoldsAtMost7FFFhLinesAndSaysWhereTheyRunOut) {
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
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(ConvertText, ShowsALongUnknownMarkupCut) {
  TextConversion result = convert_text("{" + std::string(100000, 'x') + "}", utf8());
  EXPECT_EQ(result.error, "line 1, column 1: unknown markup {" + std::string(24, 'x') +
                              "...}; known are {a} {/a} {b} {/b} {c} {/c} {F2} {F3}, {E0h} for a "
                              "byte and {{ for '{'");
}

}  // namespace
}  // namespace docwrap

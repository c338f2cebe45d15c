/*
 * Tests how wrap_line breaks a line of coloured glyphs into rows and how encode_line turns such a
 * line into bytes with colour markers. The helper glyphs makes a line from a string and text_of
 * reads a row back; wrapped puts wrap_line between the two, so expected rows can be written as
 * plain strings. Widths are in cells, where a tab counts eight and a marker byte none. The timing
 * test compares two sizes with each other and sets no limit in seconds.
 */
#include "app/line_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <ostream>
#include <string>

#include "case_name.h"

namespace docwrap {
namespace {

const MarkerBytes kMarkers = {0xE0, 0xE1, 0xE2};

GlyphLine glyphs(const std::string& text, Colour colour = Colour::text) {
  GlyphLine line;
  // A marker byte in the text stays a glyph here; it does not change the colour of those after it.
  for (char c : text) line.push_back({static_cast<uint8_t>(c), colour});
  return line;
}

std::string text_of(const GlyphLine& line) {
  std::string text;
  for (const Glyph& g : line) text += static_cast<char>(g.byte);
  return text;
}

std::vector<std::string> wrapped(const std::string& text, int width = kPageWidth) {
  std::vector<std::string> rows;
  for (const GlyphLine& row : wrap_line(glyphs(text), kMarkers, width))
    rows.push_back(text_of(row));
  return rows;
}

TEST(CellWidth, TabTakesEightAndMarkersNone) {
  EXPECT_EQ(cell_width('\t', kMarkers), 8);
  EXPECT_EQ(cell_width(0xE1, kMarkers), 0);
  EXPECT_EQ(cell_width(0x00, kMarkers), 1);
  // 8 for the tab, 2 for ab and 1 for x make 11.
  EXPECT_EQ(cell_width(glyphs("\tab\xE0x\xE0"), kMarkers), 11);
}

struct WrapCase {
  const char* what;
  std::string text;
  int width;
  std::vector<std::string> rows;
};

// GoogleTest finds this by its name and prints a case through it, so a failure shows the case's
// description and not the bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.what;
}

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksAtWordBoundaries) {
  EXPECT_EQ(wrapped(GetParam().text, GetParam().width), GetParam().rows);
}

// In "a tab counts eight" the first row takes 8 + 5 = 13 cells; a blank and efghijk would make it
// 21, over 20. That indent, 8 of 20, is repeated on the next row, while 6 of 10 is over half and
// dropped. Blanks at a break go to neither row, but a line that fits keeps its trailing ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        WrapCase{"fits", "one two  ", 10, {"one two  "}},
        WrapCase{"exactly the width", "one two xy", 10, {"one two xy"}},
        WrapCase{"breaks at the last blank", "one two three four", 10, {"one two", "three four"}},
        WrapCase{"drops the blanks at a break", "one    two", 5, {"one", "two"}},
        WrapCase{"breaks at a tab", "ab\tcd ef", 10, {"ab", "cd ef"}},
        WrapCase{"a tab counts eight", "\tab cd efghijk", 20, {"\tab cd", "\tefghijk"}},
        WrapCase{"cuts a word wider than a row", "abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
        WrapCase{"repeats a short indent", "  one two three", 10, {"  one two", "  three"}},
        WrapCase{"drops an indent over half a row", "      one two", 10, {"      one", "two"}},
        WrapCase{"never breaks inside the indent", "  abcdefghijk", 10, {"  abcdefgh", "  ijk"}},
        WrapCase{"markers take no cells",
                 "ab\xE0"
                 "cdefgh\xE0 ij",
                 8,
                 {"ab\xE0"
                  "cdefgh\xE0",
                  "ij"}}),
    CaseName());

TEST(WrapLine, EveryRowOfALongParagraphFitsEightyCells) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += (i ? " word" : "word") + std::to_string(i);
  std::string joined;
  for (const std::string& row : wrapped(text)) {
    EXPECT_LE(row.size(), 80u);
    EXPECT_NE(row.back(), ' ');
    joined += (joined.empty() ? "" : " ") + row;
  }
  // Joined with single blanks the rows give the paragraph again, so each break takes out one blank
  // and no word is lost or cut.
  EXPECT_EQ(joined, text);
}

// This thread's processor time: a loaded machine stretches wall time, not this.
double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The fastest of seven wraps of a paragraph of `words` words, in seconds of processor time.
double wrap_seconds(int words) {
  GlyphLine line;
  for (int i = 0; i < words; ++i) {
    // One word in seven is wrapped in marker bytes, so their handling is part of what is timed.
    GlyphLine word = glyphs(i % 7 ? "word " : "\xE0long\xE0 ");
    line.insert(line.end(), word.begin(), word.end());
  }
  double best = 1e9;
  for (int run = 0; run < 7; ++run) {
    const double start = cpu_seconds();
    size_t rows = wrap_line(line, kMarkers).size();
    const double took = cpu_seconds() - start;
    // Sixteen words of four letters take 79 cells and seventeen take 84, so a row holds 16 at
    // most. Fewer rows than this would mean that words were lost.
    EXPECT_GE(rows, static_cast<size_t>(words) / 16);
    // The smallest time is kept, since disturbance from outside makes a run slower, not faster.
    best = std::min(best, took);
  }
  return best;
}

TEST(WrapLine, TakesTimeInProportionToTheLine) {
  // Sixteen times the words: linear work takes about sixteen times as long, quadratic 256;
  // the wide gap, and sizes past the caches, leave room for a loaded machine.
  const double small = wrap_seconds(80000);
  const double large = wrap_seconds(1280000);
  // 64 is four times the growth of linear work and a quarter of that of quadratic work.
  EXPECT_LT(large, 64 * small) << small << " s, then " << large << " s";
}

TEST(WrapLine, StopsOneRowPastTheMost) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "word ";
  // The eleventh row shows that the limit of 10 was passed, without the rest being wrapped.
  EXPECT_EQ(wrap_line(glyphs(text), kMarkers, kPageWidth, 10).size(), 11u);
  // At 16 words a row, 1000 words fill 62 rows and leave 8 words for the 63rd.
  EXPECT_EQ(wrap_line(glyphs(text), kMarkers, kPageWidth, 1000).size(), 63u);
}

TEST(EncodeLine, MarksEachColourChangeAndEndsInTheTextColour) {
  GlyphLine line = glyphs("x");
  GlyphLine a = glyphs("ab", Colour::a);
  GlyphLine c = glyphs("c", Colour::c);
  line.insert(line.end(), a.begin(), a.end());
  line.insert(line.end(), c.begin(), c.end());
  // x, A on "ab", back to text, C on "c", and C's marker again to close the line.
  EXPECT_EQ(encode_line(line, kMarkers),
            "x\xE0"
            "ab\xE0\xE2"
            "c\xE2");
  // A line wholly in the text colour gets no marker, not even at its end.
  EXPECT_EQ(encode_line(glyphs("plain"), kMarkers), "plain");
}

}  // namespace
}  // namespace docwrap

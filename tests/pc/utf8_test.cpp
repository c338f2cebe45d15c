/*
 * Holds the UTF-8 decoder to its contract from both sides: malformed input must stop it with the
 * good prefix kept, and code points at the edges of each encoded length must survive encoding and
 * decoding again. Both tests go through decode_utf8, which answers by its return value, the
 * decoded string and an error offset.
 */
#include "pc/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace docwrap {
namespace {

TEST(Utf8, RefusesMalformedInputAtTheSequenceThatIsWrong) {
  struct Case {
    const char* what;
    std::string input;
    // Offset where the faulty sequence starts, not where it breaks: x E2 82 gives 1, not 3.
    size_t bad_at;
    std::u32string before;  // what was decoded up to there
  };
  const Case cases[] = {
      {"continuation without a lead", "ab\x80", 2, U"ab"},
      {"lead at the end", "\xC3", 0, U""},
      {"three-byte form cut short", "x\xE2\x82", 1, U"x"},
      {"lead followed by a non-continuation", "\xC3(", 0, U""},
      {"overlong NUL", std::string("\xC0\x80", 2), 0, U""},
      {"overlong two-byte form", "\xC1\xBF", 0, U""},
      {"overlong three-byte form", "\xE0\x80\xAF", 0, U""},
      {"overlong four-byte form", "\xF0\x8F\xBF\xBF", 0, U""},
      {"first surrogate", "\xED\xA0\x80", 0, U""},
      {"last surrogate", "\xED\xBF\xBF", 0, U""},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, U""},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, U""},
      {"byte FEh", "\xFE", 0, U""},
      {"byte FFh after a good character", "\xC3\xA9\xFF", 2, U"\u00E9"},
  };
  for (const Case& c : cases) {
    std::u32string out;
    // No case expects 99, so a decoder that fails without setting the offset is caught.
    size_t bad_at = 99;
    EXPECT_FALSE(decode_utf8(c.input, out, bad_at)) << c.what;
    EXPECT_EQ(bad_at, c.bad_at) << c.what;
    EXPECT_EQ(out, c.before) << c.what;
  }
}

TEST(Utf8, DecodesWhatItEncodesAtEveryFormsEdges) {
  // 7F/80, 7FF/800 and FFFF/10000 straddle a change of length; D7FF and E000 border the
  // surrogates.
  const char32_t edges[] = {0x00,   0x7F,   0x80,   0x7FF,   0x800,
                            0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF};
  for (char32_t code : edges) {
    std::u32string out;
    size_t bad_at = 0;
    EXPECT_TRUE(decode_utf8(encode_utf8(code), out, bad_at)) << static_cast<unsigned>(code);
    // Built by count, so that code 0 is one NUL and not an empty string.
    EXPECT_EQ(out, std::u32string(1, code));
  }
  EXPECT_EQ(encode_utf8(0x20AC), "\xE2\x82\xAC");
}

}  // namespace
}  // namespace docwrap

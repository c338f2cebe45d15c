/*
 * Checks the two-way mapping between code page 437 bytes and Unicode: bytes to the glyphs a PC
 * draws, and code points back to bytes, with a false return when there is none.
 */
#include "pc/cp437.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

TEST(Cp437, EveryByteButNulComesBackFromItsGlyph) {
  // Byte 00h is left out because it is drawn as a space, which comes back as 20h. The counter is
  // an int since a uint8_t could never reach 256.
  for (int b = 1; b < 256; ++b) {
    uint8_t back = 0;
    ASSERT_TRUE(unicode_to_cp437(cp437_to_unicode(uint8_t(b)), back)) << std::hex << b;
    EXPECT_EQ(back, b) << std::hex << b;
  }
}

struct GlyphCase {
  uint8_t byte;
  char32_t glyph;
};

class Cp437Glyph : public testing::TestWithParam<GlyphCase> {};

// One byte from each stretch of the table, where a shifted row would show.
TEST_P(Cp437Glyph, IsTheOneThePcDraws) {
  EXPECT_EQ(cp437_to_unicode(GetParam().byte), GetParam().glyph);
}

INSTANTIATE_TEST_SUITE_P(Table, Cp437Glyph,
                         testing::Values(GlyphCase{0x00, U' '}, GlyphCase{0x01, U'\u263A'},
                                         GlyphCase{0x0D, U'\u266A'}, GlyphCase{0x1F, U'\u25BC'},
                                         GlyphCase{0x41, U'A'}, GlyphCase{0x7F, U'\u2302'},
                                         GlyphCase{0x80, U'\u00C7'}, GlyphCase{0x9E, U'\u20A7'},
                                         GlyphCase{0xB3, U'\u2502'}, GlyphCase{0xC9, U'\u2554'},
                                         GlyphCase{0xDB, U'\u2588'}, GlyphCase{0xE1, U'\u00DF'},
                                         GlyphCase{0xFE, U'\u25A0'}, GlyphCase{0xFF, U'\u00A0'}));

// Control characters go straight to their own byte, although bytes below 20h are drawn as glyphs,
// such as 0Dh as a note.
TEST(Cp437, AsciiAndItsControlsAreThemselves) {
  for (char32_t c : {U'\t', U'\f', U'\x1B', U'A', U'~'}) {
    uint8_t byte = 0;
    ASSERT_TRUE(unicode_to_cp437(c, byte));
    EXPECT_EQ(byte, c);
  }
}

// No lookalike is substituted: a curly quote does not become a plain one, nor U+00C0 an A. The
// byte's value after a false return is left unchecked.
TEST(Cp437, ACodePointWithoutAGlyphHasNoByte) {
  for (char32_t c : {U'\u20AC', U'\u201C', U'\uFFFD', U'\U0001F600', U'\u00C0'}) {
    uint8_t byte = 0x55;
    EXPECT_FALSE(unicode_to_cp437(c, byte)) << std::hex << uint32_t(c);
  }
}

}  // namespace
}  // namespace docwrap

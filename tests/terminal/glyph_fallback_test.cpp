#include "terminal/glyph_fallback.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

// Every byte has a stand-in a terminal can show: a line-drawing letter or printable ASCII.
TEST(GlyphFallback, EveryByteHasAShowableStandIn) {
  for (int b = 0; b < 256; ++b) {
    FallbackGlyph glyph = fallback_glyph(static_cast<uint8_t>(b));
    EXPECT_GE(glyph.ch, 0x20) << "byte " << b;
    EXPECT_LE(glyph.ch, 0x7E) << "byte " << b;
    if (b >= 0x20 && b <= 0x7E) {
      EXPECT_EQ(glyph, (FallbackGlyph{false, static_cast<char>(b)}));
    }
  }
}

struct Case {
  uint8_t byte;
  FallbackGlyph expected;
};

// Double and single box lines share the VT100 line of the same shape.
const Case kCases[] = {
    {0xDA, {true, 'l'}},  {0xC9, {true, 'l'}},  {0xBF, {true, 'k'}},  {0xBB, {true, 'k'}},
    {0xC0, {true, 'm'}},  {0xC8, {true, 'm'}},  {0xD9, {true, 'j'}},  {0xBC, {true, 'j'}},
    {0xC4, {true, 'q'}},  {0xCD, {true, 'q'}},  {0xB3, {true, 'x'}},  {0xBA, {true, 'x'}},
    {0xC3, {true, 't'}},  {0xB4, {true, 'u'}},  {0xC2, {true, 'w'}},  {0xC1, {true, 'v'}},
    {0xC5, {true, 'n'}},  {0xCE, {true, 'n'}},  {0xB1, {true, 'a'}},  {0xDB, {true, '0'}},
    {0x18, {true, '-'}},  {0x19, {true, '.'}},  {0x1A, {true, '+'}},  {0x1B, {true, ','}},
    {0x00, {false, ' '}}, {0x82, {false, 'e'}}, {0x9A, {false, 'U'}}, {0xFF, {false, ' '}},
};

TEST(GlyphFallback, StandsInWithTheNearestShape) {
  for (const Case& c : kCases) {
    EXPECT_EQ(fallback_glyph(c.byte), c.expected) << "byte " << int(c.byte);
  }
}

}  // namespace
}  // namespace docwrap

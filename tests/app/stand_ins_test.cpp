#include "app/stand_ins.h"

#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace docwrap {
namespace {

TEST(StandIns, GiveTheUsualAsciiForms) {
  const struct {
    char32_t code;
    const char* text;
  } cases[] = {
      {0x00A0, " "},   {0x00A9, "(C)"}, {0x00C3, "A"},    {0x00D8, "O"},  {0x00FE, "th"},
      {0x0100, "A"},   {0x0107, "c"},   {0x0132, "IJ"},   {0x0141, "L"},  {0x0142, "l"},
      {0x0153, "oe"},  {0x0161, "s"},   {0x017E, "z"},    {0x017F, "s"},  {0x021B, "t"},
      {0x0301, ""},    {0x2009, " "},   {0x200B, ""},     {0x2013, "-"},  {0x2014, "--"},
      {0x2018, "'"},   {0x2019, "'"},   {0x201C, "\""},   {0x201D, "\""}, {0x201E, ",,"},
      {0x2026, "..."}, {0x20AC, "EUR"}, {0x2122, "(TM)"}, {0x2212, "-"},  {0x25CB, "o"},
      {0xFB01, "fi"},  {0xFEFF, ""},
  };
  for (const auto& c : cases) {
    std::optional<std::string_view> text = stand_in(c.code);
    ASSERT_TRUE(text) << std::hex << static_cast<unsigned>(c.code);
    EXPECT_EQ(*text, c.text) << std::hex << static_cast<unsigned>(c.code);
  }
  for (char32_t none : {char32_t{0x0416}, char32_t{0x03B2}, char32_t{0x1F600}, char32_t{0x2030}}) {
    EXPECT_FALSE(stand_in(none)) << std::hex << static_cast<unsigned>(none);
  }
}

// A stand-in is printable ASCII, so it never makes a marker, a mark or a TAB; and a
// character CP437 stores as itself never gets one.
TEST(StandIns, AreAsciiAndOnlyForWhatCp437CannotHold) {
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    std::optional<std::string_view> text = stand_in(code);
    if (!text) continue;
    for (char c : *text) {
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << std::hex << static_cast<unsigned>(code);
    }
    uint8_t byte = 0;
    if (unicode_to_cp437(code, byte)) {
      // ...or whose byte the viewer reads as the F3 mark or a TAB, or a help box as a bell.
      EXPECT_TRUE(byte == 0xFF || byte == 0x09 || byte == 0x07)
          << std::hex << static_cast<unsigned>(code);
    }
  }
}

}  // namespace
}  // namespace docwrap

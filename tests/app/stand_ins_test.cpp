#include "app/stand_ins.h"

#include <gtest/gtest.h>

#include "pc/cp437.h"
#include "pc/utf8.h"

namespace docwrap {
namespace {

TEST(StandIns, GiveTheUsualForms) {
  const struct {
    char32_t code;
    const char* text;
  } cases[] = {
      // letters whose accents come off, the ligatures among them
      {0x00C3, "A"},
      {0x0107, "c"},
      {0x0130, "I"},
      {0x0161, "s"},
      {0x017F, "s"},
      {0x01FD, "\xC3\xA6"},  // ǽ: æ, which CP437 has
      {0x021B, "t"},
      {0x0132, "IJ"},
      {0xFB01, "fi"},
      {0xFF21, "A"},  // fullwidth A
      // from the table: letters that do not come apart, and what is no letter
      {0x00A0, " "},
      {0x00A9, "(C)"},
      {0x00D8, "O"},
      {0x00FE, "th"},
      {0x0140, "l"},  // its compatibility form holds a middle dot
      {0x0141, "L"},
      {0x0142, "l"},
      {0x0149, "'n"},
      {0x0153, "oe"},
      {0x0301, ""},
      {0x2009, " "},
      {0x200B, ""},
      {0x2013, "-"},
      {0x2014, "--"},
      {0x2019, "'"},
      {0x201E, ",,"},
      {0x2026, "..."},
      {0x20AC, "EUR"},
      {0x2122, "(TM)"},
      {0x25CB, "o"},
      {0xFEFF, ""},
  };
  for (const auto& c : cases) {
    std::optional<std::string> text = stand_in(c.code);
    ASSERT_TRUE(text) << std::hex << static_cast<unsigned>(c.code);
    EXPECT_EQ(*text, c.text) << std::hex << static_cast<unsigned>(c.code);
  }
  for (char32_t none : {char32_t{0x0416}, char32_t{0x03B2}, char32_t{0x1F600}, char32_t{0x2030}}) {
    EXPECT_FALSE(stand_in(none)) << std::hex << static_cast<unsigned>(none);
  }
}

// A stand-in is made of printable characters CP437 stores as themselves, so it never
// makes a mark, a TAB or a control; and a character CP437 stores as itself gets none.
TEST(StandIns, AreCp437AndOnlyForWhatCp437CannotHold) {
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    std::optional<std::string> text = stand_in(code);
    if (!text) continue;
    std::u32string chars;
    size_t bad_at = 0;
    ASSERT_TRUE(decode_utf8(*text, chars, bad_at)) << std::hex << static_cast<unsigned>(code);
    for (char32_t c : chars) {
      uint8_t byte = 0;
      EXPECT_TRUE(unicode_to_cp437(c, byte) && byte >= 0x20 && byte < 0xFF)
          << std::hex << static_cast<unsigned>(code);
    }
    uint8_t byte = 0;
    if (unicode_to_cp437(code, byte)) {
      // ...or whose byte the viewer reads as the F3 mark or a TAB, or a help box as a bell.
      EXPECT_TRUE(byte == 0xFF || byte == 0x09 || byte == 0x07)
          << std::hex << static_cast<unsigned>(code);
    }
  }
}

TEST(UnwritableLog, ListsTwentyPlacesAndCountsTheRest) {
  const struct {
    size_t count;
    std::vector<std::string> tail;  // the last two lines
  } cases[] = {
      {2,
       {"line 1, column 2: x",
        "2 characters cannot be written; --replace C writes C in their place"}},
      {20,
       {"line 1, column 20: x",
        "20 characters cannot be written; --replace C writes C in their place"}},
      {23,
       {"line 1, column 20: x",
        "23 characters cannot be written, 3 more than the 20 above; --replace C writes C in "
        "their place"}},
  };
  for (const auto& c : cases) {
    UnwritableLog log;
    int asked = 0;
    for (size_t i = 1; i <= c.count; ++i) {
      log.note(1, i, [&] {
        ++asked;
        return std::string("x");
      });
    }
    const std::vector<std::string> errors = log.errors();
    ASSERT_EQ(errors.size(), std::min<size_t>(c.count, 20) + 1) << c.count;
    EXPECT_EQ(std::vector<std::string>(errors.end() - 2, errors.end()), c.tail) << c.count;
    EXPECT_EQ(asked, std::min<int>(static_cast<int>(c.count), 20));
  }
  UnwritableLog one;
  one.note(3, 4, [] { return std::string("x"); });
  EXPECT_EQ(one.errors(), std::vector<std::string>{"line 3, column 4: x"});
}

}  // namespace
}  // namespace docwrap

#include "app/help_text.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

TEST(HelpText, PadsLinesAndAddsMissingOnes) {
  HelpText help = help_text_from("\xE2\x94\x8C\xE2\x94\x80 Help\r\nF1 help\n", false);
  ASSERT_TRUE(help.ok) << help.error;
  EXPECT_EQ(help.lines[0], "\xDA\xC4 Help" + std::string(32, ' '));
  EXPECT_EQ(help.lines[1], "F1 help" + std::string(32, ' '));
  for (size_t i = 2; i < kHelpLines; ++i) EXPECT_EQ(help.lines[i], std::string(39, ' '));
}

TEST(HelpText, SkipsAUtf8ByteOrderMark) {
  HelpText help = help_text_from("\xEF\xBB\xBFHelp\n", false);
  ASSERT_TRUE(help.ok) << help.error;
  EXPECT_EQ(help.lines[0], "Help" + std::string(35, ' '));
}

TEST(HelpText, TakesCp437BytesAsTheyAre) {
  HelpText help = help_text_from("\xDA\xC4\xBF", true);
  ASSERT_TRUE(help.ok) << help.error;
  EXPECT_EQ(help.lines[0].substr(0, 3), "\xDA\xC4\xBF");
  // In the PC character set those three bytes are characters, not a byte order mark.
  EXPECT_EQ(help_text_from("\xEF\xBB\xBF", true).lines[0].substr(0, 3), "\xEF\xBB\xBF");
}

TEST(HelpText, RefusesWhatDoesNotFitTheBox) {
  struct Case {
    std::string input;
    std::string error;
  };
  const Case cases[] = {
      {std::string(16, '\n') + "x", "17 lines; the help box holds 16"},
      {"ok\n" + std::string(40, 'x'), "line 2 has 40 characters; the help box holds 39"},
      {"a\tb", "line 1, column 2: a control character does not fit the help box; use blanks"},
      {"price \xE2\x82\xAC", "line 1, column 7: U+20AC has no CP437 character"},
      {"\xC3", "line 1, column 1: invalid UTF-8"},
  };
  for (const Case& c : cases) {
    HelpText help = help_text_from(c.input, false);
    EXPECT_FALSE(help.ok);
    EXPECT_EQ(help.error, c.error);
  }
  EXPECT_TRUE(help_text_from(std::string(39, 'x') + "\n", false).ok);
}

}  // namespace
}  // namespace docwrap

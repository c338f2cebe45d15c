#include "app/help_text.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

TEST(HelpText, PadsLinesAndAddsMissingOnes) {
  // Each box glyph is three bytes in UTF-8 but one in CP437, so the line is 7 characters and 32
  // blanks, 39 in all. The CR before the newline is dropped.
  HelpText help = help_text_from("\xE2\x94\x8C\xE2\x94\x80 Help\r\nF1 help\n", false);
  ASSERT_TRUE(help.ok) << ::testing::PrintToString(help.errors);
  EXPECT_EQ(help.lines[0], "\xDA\xC4 Help" + std::string(32, ' '));
  EXPECT_EQ(help.lines[1], "F1 help" + std::string(32, ' '));
  for (size_t i = 2; i < kHelpLines; ++i) EXPECT_EQ(help.lines[i], std::string(39, ' '));
}

TEST(HelpText, SkipsAUtf8ByteOrderMark) {
  HelpText help = help_text_from("\xEF\xBB\xBFHelp\n", false);
  ASSERT_TRUE(help.ok) << ::testing::PrintToString(help.errors);
  EXPECT_EQ(help.lines[0], "Help" + std::string(35, ' '));
}

TEST(HelpText, TakesCp437BytesAsTheyAre) {
  HelpText help = help_text_from("\xDA\xC4\xBF", true);
  ASSERT_TRUE(help.ok) << ::testing::PrintToString(help.errors);
  EXPECT_EQ(help.lines[0].substr(0, 3), "\xDA\xC4\xBF");
  // In the PC character set those three bytes are characters, not a byte order mark.
  EXPECT_EQ(help_text_from("\xEF\xBB\xBF", true).lines[0].substr(0, 3), "\xEF\xBB\xBF");
}

TEST(HelpText, ABulletIsNoBellInTheBox) {
  // The bullet's CP437 byte is 07h, which a console takes as the bell, so an asterisk is written
  // instead and a warning given.
  HelpText help = help_text_from("\xE2\x80\xA2 F2: next", false);
  ASSERT_TRUE(help.ok) << ::testing::PrintToString(help.errors);
  EXPECT_EQ(help.lines[0].substr(0, 10), "* F2: next");
  EXPECT_EQ(help.warnings.size(), 1u);
}

TEST(HelpText, WritesStandInsWithAWarning) {
  // The same character twice gives one warning, placed at its first use, with the repeat counted
  // in the message.
  HelpText help = help_text_from("F2 \xE2\x80\x93 next\nEsc \xE2\x80\x93 leave\n", false);
  ASSERT_TRUE(help.ok) << ::testing::PrintToString(help.errors);
  EXPECT_EQ(help.lines[1], "Esc - leave" + std::string(28, ' '));
  EXPECT_EQ(help.warnings, std::vector<std::string>{
                               "line 1, column 4: warning: U+2013 (\xE2\x80\x93) has no CP437 "
                               "character; written as \"-\" here and 1 more time"});
}

TEST(HelpText, ComposesAccentsAndReplacesWhatItCannotWrite) {
  // The e and the combining accent merge into one character before columns are counted, which puts
  // U+0416 at column 6 and not 7.
  HelpText help = help_text_from("Cafe\xCC\x81 \xD0\x96 \xE2\x99\xAA", false, false, '?');
  ASSERT_TRUE(help.ok) << ::testing::PrintToString(help.errors);
  EXPECT_EQ(help.lines[0].substr(0, 8), "Caf\x82 ? ?");
  EXPECT_EQ(help.warnings,
            (std::vector<std::string>{
                "line 1, column 6: warning: U+0416 (\xD0\x96) has no CP437 character; written as "
                "\"?\"",
                "line 1, column 8: warning: U+266A (\xE2\x99\xAA) is CP437 0Dh, which the console "
                "acts on; written as \"?\""}));
}

TEST(HelpText, RefusesWhatDoesNotFitTheBox) {
  struct Case {
    std::string input;
    std::string error;
    bool strict = false;
  };
  const Case cases[] = {
      {std::string(16, '\n') + "x", "17 lines; the help box holds 16"},
      {"ok\n" + std::string(40, 'x'), "line 2 has 40 characters; the help box holds 39"},
      {"a\tb", "line 1, column 2: a control character does not fit the help box; use blanks"},
      {"say \xD0\x96",
       "line 1, column 5: U+0416 (\xD0\x96) has no CP437 character and no stand-in"},
      {"price \xE2\x82\xAC",
       "line 1, column 7: U+20AC (\xE2\x82\xAC) has no CP437 character; without --strict it is "
       "written as \"EUR\"",
       true},
      {std::string(37, 'x') + "\xE2\x80\xA6", "line 1 has 40 characters; the help box holds 39"},
      {"\xC3", "line 1, column 1: invalid UTF-8"},
      // The box is written through the console: the glyph of 0Dh would return the cursor.
      {"la \xE2\x99\xAA",
       "line 1, column 4: U+266A (\xE2\x99\xAA) is CP437 0Dh, which the help box's console "
       "write acts on"},
  };
  for (const Case& c : cases) {
    HelpText help = help_text_from(c.input, false, c.strict);
    EXPECT_FALSE(help.ok);
    // Ends the test when there is no error, as errors[0] below would read from an empty list.
    ASSERT_FALSE(help.errors.empty());
    EXPECT_EQ(help.errors[0], c.error);
  }
  // The widest line that fits, one character less than the refused case of 40.
  EXPECT_TRUE(help_text_from(std::string(39, 'x') + "\n", false).ok);
}

}  // namespace
}  // namespace docwrap

#include <gtest/gtest.h>

#include "image_file/image_file.h"

namespace docwrap {
namespace {

TEST(HelpLinesTest, EachLineIs39Cp437Bytes) {
  for (const std::string& line : default_help_lines()) EXPECT_EQ(line.size(), 39u) << line;
}

TEST(HelpLinesTest, BoxIsDrawnWithLineDrawingBytes) {
  const auto& lines = default_help_lines();
  EXPECT_EQ(lines[0],
            "\xDA\xC4\xC4\xC4\xC4\xC4\xC4 HELP SCREEN FOR DOCUMENT \xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(lines[2], "\xC3" + std::string(37, '\xC4') + "\xB4");
  EXPECT_EQ(lines[3], "\xB3 F1    :  Help       (This Screen )  \xB3");
  EXPECT_EQ(lines[14], "\xB3 ESC   :  Exit to DOS                \xB3");
  EXPECT_EQ(lines[15], "\xC0" + std::string(37, '\xC4') + "\xD9");
}

TEST(HelpLinesTest, DocumentParamsStartWithTheStandardBox) {
  EXPECT_EQ(DocumentParams().help_lines, default_help_lines());
}

}  // namespace
}  // namespace docwrap

/*
 * Pins the two help boxes, docwrap's own and the original one, as the exact CP437 bytes that reach
 * the screen. The frame is checked on both boxes, and after that chosen rows of each are compared
 * in full. The last test makes sure that a document gets docwrap's box unless told otherwise.
 */
#include <gtest/gtest.h>

#include "image_file/image_file.h"

namespace docwrap {
namespace {

const HelpLines* const kBoxes[] = {&default_help_lines(), &original_help_lines()};

// The frame in CP437 line-drawing bytes around 39-byte lines; row 2 divides the box.
TEST(HelpLinesTest, EachBoxIsFramedIn39Cp437Bytes) {
  for (const auto* box : kBoxes) {
    const auto& lines = *box;
    // An assertion, because the checks below look at the first and last character of each line.
    for (const std::string& line : lines) ASSERT_EQ(line.size(), 39u) << line;
    EXPECT_EQ(lines[0].front(), '\xDA');
    EXPECT_EQ(lines[0].back(), '\xBF');
    // A divider or bottom row is two corner bytes around 37 dashes, 39 in all. The top row carries
    // a title, so only its corners are common to both boxes.
    EXPECT_EQ(lines[2], "\xC3" + std::string(37, '\xC4') + "\xB4");
    EXPECT_EQ(lines[15], "\xC0" + std::string(37, '\xC4') + "\xD9");
    for (int row : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
      EXPECT_EQ(lines[row].front(), '\xB3') << row << ": " << lines[row];
      EXPECT_EQ(lines[row].back(), '\xB3') << row << ": " << lines[row];
    }
  }
}

TEST(HelpLinesTest, DocwrapsBoxNamesTheMarksCloneAndMouse) {
  const auto& lines = default_help_lines();
  EXPECT_EQ(lines[0],
            "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4 HELP FOR THIS DOCUMENT \xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  // The space after \xB3 also ends the hex escape; a hex digit such as F directly behind it would
  // be taken as part of the number.
  EXPECT_EQ(lines[3], "\xB3 F2 / F3 : Next Place Marked F2/F3   \xB3");
  EXPECT_EQ(lines[11], "\xB3 Alt-F   : Save as Text (Clone)      \xB3");
  EXPECT_EQ(lines[12], "\xB3 Mouse   : Click = Down a Screen     \xB3");
}

TEST(HelpLinesTest, TheOriginalBoxIsKeptByteForByte) {
  const auto& lines = original_help_lines();
  EXPECT_EQ(lines[0],
            "\xDA\xC4\xC4\xC4\xC4\xC4\xC4 HELP SCREEN FOR DOCUMENT \xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(lines[3], "\xB3 F1    :  Help       (This Screen )  \xB3");
  EXPECT_EQ(lines[14], "\xB3 ESC   :  Exit to DOS                \xB3");
}

TEST(HelpLinesTest, DocumentParamsStartWithDocwrapsBox) {
  EXPECT_EQ(DocumentParams().help_lines, default_help_lines());
}

}  // namespace
}  // namespace docwrap

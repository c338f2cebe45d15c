/*
 * Checks the texts for numbers, bytes and code points against fixed strings.
 */
#include "app/message_format.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

TEST(MessageFormat, GroupsDigitsInThrees) {
  // 999 and 1000 lie on either side of the first comma.
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {63981, "63,981"}, {1234567, "1,234,567"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(with_commas(value), text);
}

TEST(MessageFormat, NamesBytesAndCharacters) {
  EXPECT_EQ(hex_byte(0x0B), "0Bh");
  EXPECT_EQ(hex_byte(0xFF), "FFh");
  // Code points are padded to four hex digits and take a fifth when needed.
  EXPECT_EQ(code_point_name(0xE9), "U+00E9");
  EXPECT_EQ(code_point_name(0x1F600), "U+1F600");
}

}  // namespace
}  // namespace docwrap

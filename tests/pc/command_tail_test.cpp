/*
 * Checks that store_command_tail lays out arguments as DOS does in the program prefix: a length
 * byte at 80h, the text from 81h, then a CR that the length leaves out.
 */
#include "pc/command_tail.h"

#include <gtest/gtest.h>

#include <string>

namespace docwrap {
namespace {

struct TailCase {
  const char* name;
  std::string tail;
  std::string text;  // expected from 81h, without the CR
};

class CommandTail : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, IsLaidOutAsDosBuildsIt) {
  const TailCase& c = GetParam();
  uint8_t prefix[kProgramPrefixSize];
  // A filler other than zero makes a stray write below 80h visible.
  for (uint8_t& byte : prefix) byte = 0xEE;
  store_command_tail(c.tail.c_str(), prefix);
  ASSERT_EQ(prefix[0x80], c.text.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(prefix + 0x81), c.text.size()), c.text);
  EXPECT_EQ(prefix[0x81 + c.text.size()], 0x0D);
  EXPECT_EQ(prefix[0x7F], 0xEE);  // the rest of the prefix is not the tail's
}

const std::string kLong(130, 'x');

// The long tail has 131 characters and keeps 126, the space and 125 x. Its CR then lands at 81h +
// 7Eh = FFh.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandTail,
    testing::Values(TailCase{"none", "", ""}, TailCase{"one_switch", " /s", " /s"},
                    TailCase{"longer_than_126_is_cut", " " + kLong, " " + kLong.substr(0, 125)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CommandTail, StoringAgainLeavesNoOldTextBehind) {
  uint8_t prefix[kProgramPrefixSize] = {};
  store_command_tail(" a long first tail", prefix);
  store_command_tail(" /p", prefix);
  EXPECT_EQ(prefix[0x80], 3);
  EXPECT_EQ(prefix[0x84], 0x0D);
  // The first tail left an o here, so the zero shows that the old text was cleared.
  EXPECT_EQ(prefix[0x85], 0x00);
}

}  // namespace
}  // namespace docwrap

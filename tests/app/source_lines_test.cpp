/*
 * Pins how split_source_lines cuts a text at its line ends and when it drops a leading byte order
 * mark.
 */
#include "app/source_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docwrap {
namespace {

TEST(SourceLines, EndAtLfCrLfOrALoneCr) {
  using Lines = std::vector<std::string_view>;
  struct Case {
    std::string input;
    Lines lines;
  };
  // A line end closes a line and opens none, so a last one adds no empty line. CR LF counts once,
  // but LF CR counts as two.
  const Case cases[] = {
      {"one\ntwo\n", {"one", "two"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"a\r\r\nb\n\rc", {"a", "", "b", "", "c"}},
      {"\n\n", {"", ""}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_source_lines(c.input, true), c.lines) << c.input;
}

TEST(SourceLines, DropAByteOrderMarkOnlyFromUtf8) {
  EXPECT_EQ(split_source_lines("\xEF\xBB\xBFhi", true), std::vector<std::string_view>{"hi"});
  EXPECT_EQ(split_source_lines("\xEF\xBB\xBFhi", false),
            std::vector<std::string_view>{"\xEF\xBB\xBFhi"});
}

}  // namespace
}  // namespace docwrap

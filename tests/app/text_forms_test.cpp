#include "app/text_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_file/image_file.h"

namespace docwrap {
namespace {

TEST(ScreenText, IsWhatThePagesShow) {
  const std::string x81(81, 'x');
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::string text;
  } cases[] = {
      {"markers take no cell",
       {"\xE0"
        "a\xE0 \xE1"
        "b\xE1 \xE2"
        "c\xE2"},
       "a b c\n"},
      {"tabs are eight blanks", {"\tx\t y"}, "        x         y\n"},
      {"trailing blanks go", {"a  \t", "  ", std::string("b\0", 2)}, "a\n\nb\n"},
      {"glyphs in UTF-8", {std::string("\x01\x82\xFF", 3)}, "\xE2\x98\xBA\xC3\xA9\xC2\xA0\n"},
      {"a long line runs on past a shorter one",
       {x81 + "yz", "ab", "c"},
       std::string(80, 'x') + "\nabz\nc\n"},
      {"a long last line runs on", {"a", x81}, "a\n" + std::string(80, 'x') + "\nx\n"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> file = write_image(c.lines);
    LoadResult load = load_image(file);
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_EQ(screen_text(load.loaded.view()), c.text) << c.what;
  }
}

TEST(ScreenText, PagesEndWithAFormFeed) {
  std::vector<std::string> lines(49, "line");
  lines[23] = std::string(85, 'z');  // its last five cells fall under the page
  std::vector<uint8_t> file = write_image(lines);
  LoadResult load = load_image(file);
  ASSERT_TRUE(load.ok) << load.error;
  std::string page;
  for (int i = 0; i < 23; ++i) page += "line\n";
  EXPECT_EQ(screen_text(load.loaded.view()),
            page + std::string(80, 'z') + "\n\f" + page + "line\n\fline\n");
}

}  // namespace
}  // namespace docwrap

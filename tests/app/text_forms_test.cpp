/*
 * Checks two texts made from a document image: the one that shows what is on the pages, and the
 * one that copies the clone file. The first is compared with texts written by hand, for single
 * lines and for lines that run over the end of a row or a page. The second is compared with the
 * file the viewer itself writes when run on each fixture document, so a change to either writer
 * alone shows up here.
 */
#include "app/text_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "fixtures/documents.h"
#include "fixtures/viewer_run.h"
#include "image_file/image_file.h"

namespace docwrap {
namespace {

TEST(ScreenText, IsWhatThePagesShow) {
  // One cell more than a row holds, the shortest line that runs on. In the longer case xyz lands
  // on the next row, then ab covers its first two cells and leaves "abz".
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
      {"glyphs in UTF-8", {std::string("\x01\x82\x81", 3)}, "\xE2\x98\xBA\xC3\xA9\xC3\xBC\n"},
      {"the marks are blanks",
       {std::string("\xFF"
                    "a\0b\xFF",
                    5)},
       " a b\n"},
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

TEST(ScreenText, PagesFollowOneAnother) {
  // Two full pages of 24 lines and one line on a third.
  std::vector<std::string> lines(49, "line");
  lines[23] = std::string(85, 'z');  // its last five cells fall under the page
  std::vector<uint8_t> file = write_image(lines);
  LoadResult load = load_image(file);
  ASSERT_TRUE(load.ok) << load.error;
  std::string page;
  for (int i = 0; i < 23; ++i) page += "line\n";
  EXPECT_EQ(screen_text(load.loaded.view()),
            page + std::string(80, 'z') + "\n" + page + "line\nline\n");
}

// docwrap text --clone and the viewer's Alt-F are two writers of one file.
class CloneForm : public ::testing::TestWithParam<testing::FixtureDocument> {};

TEST_P(CloneForm, IsTheFileAltFWrites) {
  const testing::FixtureDocument& doc = GetParam();
  testing::ViewerRun run(doc.lines, doc.params);
  // The keys are queued before the run, which then takes them: Alt-F, and y for the question that
  // follows.
  run.pc.extended(scan::alt_f).key('y');
  run.run();
  // Stops here when there is no file, as at() below would throw.
  ASSERT_EQ(run.pc.files().count(doc.params.clone_name), 1u) << "no clone file";
  const DocImage image(run.image.data(), static_cast<DocPos>(run.image.size()));
  const std::string& written = run.pc.files().at(doc.params.clone_name);
  const std::string text = clone_text(image, false);
  // Compared whole, reported by the first byte that differs: the texts run to megabytes.
  const auto differ = std::mismatch(written.begin(), written.end(), text.begin(), text.end());
  // Both ends have to be reached: if one text is only the beginning of the other, mismatch stops
  // at the end of the shorter one.
  EXPECT_TRUE(differ.first == written.end() && differ.second == text.end())
      << "Alt-F wrote " << written.size() << " bytes, clone_text " << text.size()
      << "; they part at byte " << (differ.first - written.begin());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CloneForm, ::testing::ValuesIn(testing::fixture_documents()),
                         CaseName());

}  // namespace
}  // namespace docwrap

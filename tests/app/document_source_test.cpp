/*
 * Checks the text source that document_source writes for a document. The helper source_of packs
 * lines and parameters into an image with make_image_bytes and has that image read back as markup,
 * so each test compares lines with the text they give. The later tests use the same helper for
 * page padding, for lines that are too wide and for marker bytes that clash.
 */
#include "app/document_source.h"

#include <gtest/gtest.h>

#include "fixtures/make_doc.h"

namespace docwrap {
namespace {

DocumentSource source_of(const std::vector<std::string>& lines,
                         const DocumentParams& params = DocumentParams()) {
  const std::vector<uint8_t> image = testing::make_image_bytes(lines, params);
  return document_source(DocImage(image.data(), static_cast<DocPos>(image.size())));
}

TEST(DocumentSource, WritesEachRecordInTheMarkup) {
  struct Case {
    const char* what;
    std::string record;
    std::string source;
  };
  // Some literals are split after a marker because a hex escape would swallow a following a or b
  // as another digit. The record with a NUL gives its length, 12, since it would otherwise end at
  // the NUL.
  const Case cases[] = {
      {"a pair", "say \xE0yellow\xE0 now", "say {a}yellow{/a} now"},
      {"one pair after another",
       "\xE0"
       "a\xE0\xE1"
       "b\xE1",
       "{a}a{/a}{b}b{/b}"},
      {"pair C",
       "\xE2"
       "box\xE2",
       "{c}box{/c}"},
      {"a lone marker colours the rest of the page", "\xE0rest", "{E0h}rest"},
      {"an empty pair is no span", "x\xE0\xE0y", "x{E0h}{E0h}y"},
      {"a pair switched straight to another",
       "\xE0"
       "a\xE1"
       "b\xE1",
       "{E0h}a{E1h}b{E1h}"},
      {"marks, a brace and a TAB", std::string("\tF2\0 F3\xFF {x}", 12), "\tF2{F2} F3{F3} {{x}"},
      {"glyphs", "caf\x82 \x01\x0D\x7F\xDB",
       "caf\xC3\xA9 \xE2\x98\xBA\xE2\x99\xAA\xE2\x8C\x82\xE2\x96\x88"},
  };
  for (const Case& c : cases) {
    DocumentSource source = source_of({c.record});
    EXPECT_EQ(source.text, c.source + "\n") << c.what;
    EXPECT_TRUE(source.wide_lines.empty()) << c.what;
  }
}

TEST(DocumentSource, UsesTheDocumentsOwnMarkerBytes) {
  DocumentParams params;
  // With 'A' as the marker, E0h is an ordinary character again and comes out as its glyph, the
  // Greek alpha.
  params.marker_a = 'A';
  EXPECT_EQ(source_of({"xAyA \xE0"}, params).text, "x{a}y{/a} \xCE\xB1\n");
}

TEST(DocumentSource, AFormFeedStandsForTheEmptyLinesThatEndAPage) {
  std::vector<std::string> lines = {"one"};
  lines.resize(24);
  lines.push_back("two");
  lines.resize(48);
  lines.push_back("three");
  EXPECT_EQ(source_of(lines).text, "one\n\ftwo\n\fthree\n");
  // A page that is empty from its first line keeps that line: a form feed there pads nothing.
  std::vector<std::string> empty_page = {"one"};
  // The 47 empty lines after "one" become 24 plain ones, which reach the first line of page two,
  // and a form feed for the other 23.
  empty_page.resize(48);
  empty_page.push_back("x");
  EXPECT_EQ(source_of(empty_page).text, "one\n" + std::string(24, '\n') + "\fx\n");
  // Empty lines at the end of the document stay lines: nothing follows to pad for.
  EXPECT_EQ(source_of({"a", "", ""}).text, "a\n\n\n");
}

TEST(DocumentSource, NamesWhatTheBuildWouldNotGiveBack) {
  // Line numbers count from 1. Eleven tabs at eight columns each make 88, over the 80 that fit.
  DocumentSource wide = source_of({"short", std::string(81, 'x'), std::string(11, '\t'), "ok"});
  EXPECT_EQ(wide.wide_lines, (std::vector<uint32_t>{2, 3}));
  EXPECT_FALSE(wide.marker_clash);
  // Markers take no column: a line of 80 characters and a pair is not too wide.
  EXPECT_TRUE(source_of({"\xE0" + std::string(80, 'x') + "\xE0"}).wide_lines.empty());

  DocumentParams params;
  params.marker_c = ' ';
  EXPECT_EQ(source_of({"x"}, params).marker_clash, "marker_c cannot be the blank");
}

}  // namespace
}  // namespace docwrap

// docwrap text, then docwrap build --like, gives back every fixture document:
// the same ParamBlock, help box and records, byte for byte.
#include <gtest/gtest.h>

#include <sstream>

#include "app/build_command.h"
#include "app/line_wrap.h"
#include "app/program_file.h"
#include "app/text_command.h"
#include "case_name.h"
#include "fixtures/documents.h"
#include "fixtures/temp_dir.h"

namespace docwrap {
namespace {

using testing::FixtureDocument;

// Measures cells on the screen and not bytes: a line of 82 bytes, two of them markers, fills 80
// cells and is not wide. The document's own marker bytes are needed because they differ between
// documents.
bool has_wide_line(const FixtureDocument& doc) {
  const MarkerBytes markers = {doc.params.marker_a, doc.params.marker_b, doc.params.marker_c};
  for (const std::string& line : doc.lines) {
    GlyphLine glyphs;
    // The cast keeps bytes from 80h up as positive values where char is signed.
    for (char byte : line) glyphs.push_back({static_cast<uint8_t>(byte)});
    if (cell_width(glyphs, markers) > kPageWidth) return true;
  }
  return false;
}

class RoundTrip : public testing::TempDirTest,
                  public ::testing::WithParamInterface<FixtureDocument> {};

TEST_P(RoundTrip, TextThenBuildLikeGivesTheSameDocument) {
  const FixtureDocument& doc = GetParam();
  const std::vector<uint8_t> original = write_image(doc.lines, doc.params);
  const std::vector<uint8_t> f_image = testing::make_image_bytes(doc.lines, doc.params);
  const std::string f = write("F", std::string(original.begin(), original.end()));

  std::ostringstream source, notes, out;
  ASSERT_EQ(text_command({f}, source, notes), 0) << notes.str();
  const bool wide = has_wide_line(doc);
  // Wide lines earn a note but no failure; any other document must pass without a word.
  if (wide) {
    EXPECT_NE(notes.str().find("wider than 80 columns"), std::string::npos) << notes.str();
  } else {
    EXPECT_EQ(notes.str(), "");
  }

  std::vector<std::string> args = {write("s.txt", source.str()), "--like", f, "-o", path("G")};
  // A document too large for one segment is built as a program, which carries the same image.
  if (f_image.size() <= kMaxSegmentImage) args.push_back("--dos");
  // Otherwise the build would wrap the wide lines, and the records could not match.
  if (wide) args.push_back("--no-wrap");
  std::ostringstream err;
  ASSERT_EQ(build_command(args, out, err), 0) << err.str();

  DocumentFile rebuilt = load_document_file(path("G"));
  ASSERT_TRUE(rebuilt.load.ok) << rebuilt.load.error;
  const std::span<const uint8_t> g = rebuilt.load.loaded.image.bytes();
  // The sizes must agree before the comparisons below, since std::equal takes the length from the
  // first range and would run past a shorter second one.
  ASSERT_EQ(g.size(), f_image.size());
  // Two ranges are compared: from the line count up to the viewer region, and from the first
  // record to the end. What lies before and between them is left out, so a difference there does
  // not fail the test.
  EXPECT_TRUE(std::equal(f_image.begin() + kLineCountAt, f_image.begin() + kViewerRegionAt,
                         g.begin() + kLineCountAt))
      << "ParamBlock or help box";
  EXPECT_TRUE(
      std::equal(f_image.begin() + kFirstRecordAt, f_image.end(), g.begin() + kFirstRecordAt))
      << "records";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip, ::testing::ValuesIn(testing::fixture_documents()),
                         CaseName());

// Ties the constant to the size really built, so that a change in the fixture's lines cannot leave
// it stale.
TEST(FullDocument, FillsTheImageItIsMeantTo) {
  EXPECT_EQ(testing::make_image_bytes(testing::full_document_lines()).size(),
            testing::kFullDocumentImageSize);
}

}  // namespace
}  // namespace docwrap

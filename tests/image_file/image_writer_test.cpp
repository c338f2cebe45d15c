#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "image_file/image_file.h"

namespace docwrap {
namespace {

uint16_t word_at(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The header gives the size of itself and the image: DOS loads nothing of the viewer behind.
TEST(ImageWriterTest, HeaderFieldsFollowTheImageSize) {
  // Image 0FD2h + 6 = 4056 bytes (254 paragraphs), 4120 with the header: 9 pages, 24 in the last.
  // With the prefix's 10h paragraphs, 1EF2h more reach the end of the viewer's segment.
  const std::vector<uint8_t> file = write_image({"Hello"});
  ASSERT_EQ(file.size() - viewer_part_size(file), 4120u);
  struct Field {
    size_t at;
    uint16_t value;
  };
  const Field fields[] = {
      {0x00, 0x5A4D}, {0x02, 24},     {0x04, 9},      {0x06, 0},      {0x08, 4},
      {0x0A, 0x1EF2}, {0x0C, 0xFFFF}, {0x0E, 0xFFF0}, {0x10, 0xFFFE}, {0x12, 0},
      {0x14, 0x0100}, {0x16, 0xFFF0}, {0x18, 0x0040}, {0x1A, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(word_at(file, f.at), f.value) << "at " << f.at;
  for (size_t i = 0x1C; i < kMzHeaderSize; ++i) EXPECT_EQ(file[i], 0) << "at " << i;
}

TEST(ImageWriterTest, HeaderOfAnImageBeyondTheViewersSegment) {
  // Image 0FD2h + 600 * 256 = 157650 bytes, 157714 with the header: 309 pages, 18 bytes in
  // the last; 9854 paragraphs reach past 2000h, so no extra memory is asked for.
  const std::vector<uint8_t> file =
      write_image(std::vector<std::string>(600, std::string(255, 'x')));
  ASSERT_EQ(file.size() - viewer_part_size(file), 157714u);
  EXPECT_EQ(word_at(file, 0x02), 18);
  EXPECT_EQ(word_at(file, 0x04), 309);
  EXPECT_EQ(word_at(file, 0x0A), 0);
}

TEST(ImageWriterTest, FullLastPageCountsNoExtraPage) {
  // 64 + 0FD2h + 256 + 238 = 4608 bytes: exactly 9 pages.
  const std::vector<uint8_t> file = write_image({std::string(255, 'a'), std::string(237, 'b')});
  ASSERT_EQ(file.size() - viewer_part_size(file), 4608u);
  EXPECT_EQ(word_at(file, 0x02), 0);
  EXPECT_EQ(word_at(file, 0x04), 9);
}

TEST(ImageWriterTest, EntryJumpLandsOnTheViewerRegion) {
  const std::vector<uint8_t> file = write_image({"x"});
  const uint8_t* image = file.data() + kMzHeaderSize;
  EXPECT_EQ(image[0], 0xE9);
  EXPECT_EQ(3 + (image[1] | (image[2] << 8)), static_cast<int>(kViewerRegionAt));
}

// The starter fills the front of the viewer region; the DOS viewer and its trailer end the file.
TEST(ImageWriterTest, CarriesTheStarterAndTheDosViewer) {
  const std::vector<uint8_t> file = write_image({"x"});
  const uint8_t* region = file.data() + kMzHeaderSize + kViewerRegionAt;
  EXPECT_EQ(std::vector<uint8_t>(region, region + kDosStarterSize),
            std::vector<uint8_t>(kDosStarter, kDosStarter + kDosStarterSize));
  for (size_t i = kViewerRegionAt + kDosStarterSize; i < kFirstRecordAt; ++i) {
    ASSERT_EQ(file[kMzHeaderSize + i], 0) << "image offset " << i;
  }
  const std::vector<uint8_t> viewer = viewer_part(dos_viewer());
  ASSERT_EQ(viewer_part_size(file), viewer.size());
  EXPECT_TRUE(std::equal(viewer.begin(), viewer.end(), file.end() - viewer.size()));
}

TEST(ImageWriterTest, ParamBlockHoldsNameHandleAndZeroedReserves) {
  DocumentParams params;
  params.clone_name = "ABCDEFGH.TXT";  // the longest name Clone accepts
  const std::vector<uint8_t> file = write_image({"x"}, params);
  const uint8_t* image = file.data() + kMzHeaderSize;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image + kCloneNameAt)), "ABCDEFGH.TXT");
  // The rest of the name field, and the clone_handle slot behind it, hold 00h.
  for (DocPos at = kCloneNameAt + 12; at < kHelpTextAt; ++at)
    EXPECT_EQ(image[at], 0) << "at " << at;
  for (DocPos at = 0x000D; at < kCloneNameAt; ++at) EXPECT_EQ(image[at], 0) << "at " << at;
}

TEST(ImageWriterTest, HelpLinesArePaddedOrCutTo39Bytes) {
  DocumentParams params;
  params.help_lines[0] = "short";
  params.help_lines[1] = std::string(50, 'L');
  const std::vector<uint8_t> file = write_image({"x"}, params);
  const char* help = reinterpret_cast<const char*>(file.data() + kMzHeaderSize + kHelpTextAt);
  EXPECT_EQ(std::string(help, 41), "short" + std::string(34, ' ') + "\r\n");
  EXPECT_EQ(std::string(help + 41, 41), std::string(39, 'L') + "\r\n");
  EXPECT_EQ(std::string(help + 15 * 41, 41), default_help_lines()[15] + "\r\n");
}

TEST(ImageWriterTest, RejectsWhatNoImageCanHold) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string clone_name;
  };
  const Case cases[] = {
      {"no lines", {}, "A.TXT"},
      {"a 256-byte line", {"a", std::string(256, 'x')}, "A.TXT"},
      {"32768 lines", std::vector<std::string>(32768, ""), "A.TXT"},
      {"a 13-character clone name, which Clone would refuse", {"a"}, "ABCDEFGHI.TXT"},
  };
  for (const Case& c : cases) {
    DocumentParams params;
    params.clone_name = c.clone_name;
    EXPECT_THROW(write_image(c.lines, params), std::invalid_argument) << c.what;
  }
}

}  // namespace
}  // namespace docwrap

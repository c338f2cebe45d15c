#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "image_file/image_file.h"

namespace docwrap {
namespace {

uint16_t word_at(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TEST(ImageWriterTest, HeaderFieldsFollowTheFileSize) {
  // Image 0FD2h + 6 = 4056 bytes (254 paragraphs), file 4120 bytes: 9 pages, 24 in the last.
  const std::vector<uint8_t> file = write_image({"Hello"});
  ASSERT_EQ(file.size(), 4120u);
  struct Field {
    size_t at;
    uint16_t value;
  };
  const Field fields[] = {
      {0x00, 0x5A4D}, {0x02, 24},     {0x04, 9},      {0x06, 0},      {0x08, 4},
      {0x0A, 0x0EF2}, {0x0C, 0xFFFF}, {0x0E, 0xFFF0}, {0x10, 0xFFFE}, {0x12, 0},
      {0x14, 0x0100}, {0x16, 0xFFF0}, {0x18, 0x0040}, {0x1A, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(word_at(file, f.at), f.value) << "at " << f.at;
  for (size_t i = 0x1C; i < kMzHeaderSize; ++i) EXPECT_EQ(file[i], 0) << "at " << i;
}

TEST(ImageWriterTest, HeaderOfAnImageBeyondTheSegment) {
  // Image 0FD2h + 300 * 256 = 80850 bytes, file 80914: 159 pages, 18 bytes in the last.
  const std::vector<uint8_t> file =
      write_image(std::vector<std::string>(300, std::string(255, 'x')));
  ASSERT_EQ(file.size(), 80914u);
  EXPECT_EQ(word_at(file, 0x02), 18);
  EXPECT_EQ(word_at(file, 0x04), 159);
  EXPECT_EQ(word_at(file, 0x0A), 0);
}

TEST(ImageWriterTest, FullLastPageCountsNoExtraPage) {
  // File 64 + 0FD2h + 256 + 238 = 4608 bytes: exactly 9 pages.
  const std::vector<uint8_t> file = write_image({std::string(255, 'a'), std::string(237, 'b')});
  ASSERT_EQ(file.size(), 4608u);
  EXPECT_EQ(word_at(file, 0x02), 0);
  EXPECT_EQ(word_at(file, 0x04), 9);
}

TEST(ImageWriterTest, EntryJumpLandsOnTheViewerRegion) {
  const std::vector<uint8_t> file = write_image({"x"});
  const uint8_t* image = file.data() + kMzHeaderSize;
  EXPECT_EQ(image[0], 0xE9);
  EXPECT_EQ(3 + (image[1] | (image[2] << 8)), static_cast<int>(kViewerRegionAt));
}

TEST(ImageWriterTest, ViewerRegionPrintsAMessageAndExits) {
  const std::vector<uint8_t> file = write_image({"x"});
  const uint8_t* code = file.data() + kMzHeaderSize + kViewerRegionAt;
  ASSERT_EQ(code[0], 0xBA);  // mov dx, message
  const size_t message_at = static_cast<size_t>(code[1] | (code[2] << 8)) - 0x100;
  const std::vector<uint8_t> rest(code + 3, code + 12);
  EXPECT_EQ(rest, (std::vector<uint8_t>{0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x00, 0x4C, 0xCD, 0x21}));
  const char* text = reinterpret_cast<const char*>(file.data() + kMzHeaderSize + message_at);
  EXPECT_EQ(std::string(text, std::string(text).find('$') + 1),
            "This document needs the docwrap viewer.\r\n$");
  for (size_t i = message_at + 42; i < kFirstRecordAt; ++i) {
    ASSERT_EQ(file[kMzHeaderSize + i], 0) << "image offset " << i;
  }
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

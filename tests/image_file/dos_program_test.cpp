#include "image_file/dos_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docwrap {
namespace {

std::vector<uint8_t> bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// The layout the starter reads: size, the sum of the bytes, the sum of the running sums.
TEST(ViewerPart, IsTheViewerThenItsSizeAndSumsThenTheMark) {
  const uint8_t viewer[] = {0x01, 0x02, 0xFF};
  std::vector<uint8_t> expected = bytes({0x01, 0x02, 0xFF,  // the viewer
                                         0x03, 0x00,        // 3 bytes
                                         0x02, 0x01,        // 1 + 2 + FFh = 102h
                                         0x06, 0x01});      // 1 + 3 + 102h = 106h
  const std::string magic = "DWVIEWER01";
  expected.insert(expected.end(), magic.begin(), magic.end());
  EXPECT_EQ(viewer_part(ViewerBytes{viewer, sizeof viewer}), expected);
}

// 512 bytes FFh: the sum is 255 x 512 = 1FE00h and the sum of the running sums
// 255 x (1 + ... + 512) = 1FEFF00h, both kept mod 10000h.
TEST(ViewerPart, SumsWrapAt10000h) {
  const std::vector<uint8_t> viewer(0x200, 0xFF);
  const std::vector<uint8_t> part = viewer_part(ViewerBytes{viewer.data(), viewer.size()});
  EXPECT_EQ(std::vector<uint8_t>(part.begin() + 0x200, part.begin() + 0x206),
            bytes({0x00, 0x02, 0x00, 0xFE, 0x00, 0xFF}));
}

TEST(ViewerPart, IsFoundOnlyWhereItsMarkAndSizeFit) {
  const uint8_t viewer[] = {'v', 'i', 'e', 'w'};
  const std::vector<uint8_t> part = viewer_part(ViewerBytes{viewer, sizeof viewer});
  std::vector<uint8_t> file = bytes({'M', 'Z', 0, 0});
  file.insert(file.end(), part.begin(), part.end());
  struct Case {
    const char* what;
    size_t at;  // a byte changed, counted from the trailer's start; none when past it
    uint8_t value;
    size_t found;
  };
  const Case cases[] = {
      {"intact", 99, 0, part.size()},
      {"mark damaged", 15, '2', 0},
      {"size 0", 0, 0x00, 0},
      {"size larger than the file", 1, 0x01, 0},
      {"size above the viewer's limit", 1, 0xC1, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> changed = file;
    if (c.at < kViewerTrailerSize) changed[changed.size() - kViewerTrailerSize + c.at] = c.value;
    EXPECT_EQ(viewer_part_size(changed), c.found) << c.what;
  }
  EXPECT_EQ(viewer_part_size(std::vector<uint8_t>(part.end() - 10, part.end())), 0u);
}

}  // namespace
}  // namespace docwrap

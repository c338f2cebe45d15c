#include "app/program_file.h"

#include <gtest/gtest.h>

#include <string>

namespace docwrap {
namespace {

const std::vector<uint8_t> kProgram = {0x7F, 'E', 'L', 'F', 1, 2, 3};
const std::vector<uint8_t> kImage = {'M', 'Z', 9, 9, 9};

// Overwrites the little-endian u64 at offset in the trailer of file.
void patch_trailer(std::vector<uint8_t>& file, size_t offset, uint64_t value) {
  size_t at = file.size() - kTrailerSize + offset;
  for (int i = 0; i < 8; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(ProgramTrailer, PointsAtTheAppendedImage) {
  std::vector<uint8_t> file = append_document(kProgram, kImage);
  ASSERT_EQ(file.size(), kProgram.size() + kImage.size() + kTrailerSize);
  Trailer trailer = read_trailer(file);
  EXPECT_EQ(trailer.state, Trailer::found);
  EXPECT_EQ(trailer.image_offset, kProgram.size());
  EXPECT_EQ(trailer.image_size, kImage.size());
  EXPECT_EQ(program_part(file), kProgram);
}

TEST(ProgramTrailer, IsAbsentFromPlainFiles) {
  EXPECT_EQ(read_trailer(kProgram).state, Trailer::absent);
  EXPECT_EQ(read_trailer(std::vector<uint8_t>(100, 0)).state, Trailer::absent);
  EXPECT_EQ(read_trailer(std::vector<uint8_t>()).state, Trailer::absent);
  EXPECT_EQ(program_part(kProgram), kProgram);
}

TEST(ProgramTrailer, ThatDoesNotFitTheFileIsCorrupt) {
  struct Case {
    const char* what;
    size_t field;  // 0 offset, 8 size
    uint64_t value;
    std::string error;
  };
  const Case cases[] = {
      {"offset past the end", 0, 1000,
       "its trailer points outside the file (an image of 5 bytes at offset 1000 in a file of 44 "
       "bytes)"},
      {"size past the end", 8, 6,
       "its trailer points outside the file (an image of 6 bytes at offset 7 in a file of 44 "
       "bytes)"},
      {"size wrapping around", 8, ~uint64_t{0}, "its trailer points outside the file"},
      {"gap before the trailer", 8, 4,
       "its trailer does not point at the bytes before it (an image of 4 bytes at offset 7 in a "
       "file of 44 bytes)"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = append_document(kProgram, kImage);
    patch_trailer(file, c.field, c.value);
    Trailer trailer = read_trailer(file);
    EXPECT_EQ(trailer.state, Trailer::corrupt) << c.what;
    EXPECT_EQ(trailer.error.substr(0, c.error.size()), c.error) << c.what;
    EXPECT_EQ(program_part(file), file) << c.what;
  }
}

}  // namespace
}  // namespace docwrap

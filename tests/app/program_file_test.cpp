/*
 * Checks how a document image is found and loaded, whether it is a file of its own or sits behind
 * a program. append_document joins program, image and trailer; read_trailer then says where the
 * image lies, or that the trailer is absent or corrupt. patch_trailer bends a valid trailer to
 * reach the corrupt states. The load tests go on from there, first with bytes in memory and then
 * with files on disk, including sparse files far larger than could sensibly be read whole.
 */
#include "app/program_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/make_doc.h"
#include "fixtures/temp_dir.h"

namespace docwrap {
namespace {

// Seven bytes of program and five of image keep the sums short: with a 32-byte trailer the joined
// file has 44 bytes, the number seen in the messages below. These bytes lack the MZ signature, so
// they also serve as something that is no image.
const std::vector<uint8_t> kProgram = {0x7F, 'E', 'L', 'F', 1, 2, 3};
const std::vector<uint8_t> kImage = {'M', 'Z', 9, 9, 9};

// Overwrites the little-endian u64 at offset in the trailer of file.
void patch_trailer(std::vector<uint8_t>& file, size_t offset, uint64_t value) {
  // In the 44-byte file the trailer starts at 12, so the offset field lies at 12 to 19 and the
  // size field at 20 to 27. The file must already end in a trailer.
  size_t at = file.size() - kTrailerSize + offset;
  // The lowest byte goes first: 1000 is 3E8h and is stored as E8h, 03h and six zeros.
  for (int i = 0; i < 8; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(ProgramTrailer, PointsAtTheAppendedImage) {
  std::vector<uint8_t> file = append_document(kProgram, kImage);
  ASSERT_EQ(file.size(), kProgram.size() + kImage.size() + kTrailerSize);
  Trailer trailer = read_trailer(file);
  EXPECT_EQ(trailer.state, Trailer::found);
  EXPECT_EQ(trailer.image_offset, kProgram.size());
  EXPECT_EQ(trailer.image_size, kImage.size());
}

// Seven bytes are too few for a trailer, a hundred zeros are enough but hold none, and an empty
// file must not be read before its start. Absent differs from corrupt: such a file may still be a
// plain image.
TEST(ProgramTrailer, IsAbsentFromPlainFiles) {
  EXPECT_EQ(read_trailer(kProgram).state, Trailer::absent);
  EXPECT_EQ(read_trailer(std::vector<uint8_t>(100, 0)).state, Trailer::absent);
  EXPECT_EQ(read_trailer(std::vector<uint8_t>()).state, Trailer::absent);
}

// The valid trailer says offset 7 and size 5, so the image ends at 12, where the trailer begins.
// Each case changes one field. Size 6 ends at 13, inside the trailer; size 4 ends at 11 and leaves
// a byte unaccounted for. The largest u64 added to 7 wraps round to 6, which a plain check of the
// sum would accept.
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
    // The expected text is compared as a prefix, which lets the wrapping case leave out its long
    // number.
    EXPECT_EQ(trailer.error.substr(0, c.error.size()), c.error) << c.what;
  }
}

TEST(DocumentFile, LoadsAnImageFileOrAProgram) {
  std::vector<uint8_t> image_file = write_image({"one", "two"});
  DocumentFile plain = load_document_bytes(image_file, "doc.img");
  ASSERT_TRUE(plain.load.ok) << plain.load.error;
  EXPECT_FALSE(plain.is_program);
  EXPECT_EQ(plain.load.loaded.view().line_count(), 2);

  DocumentFile program = load_document_bytes(append_document(kProgram, image_file), "doc");
  ASSERT_TRUE(program.load.ok) << program.load.error;
  EXPECT_TRUE(program.is_program);
  EXPECT_EQ(program.image_offset, kProgram.size());
  // The image in memory is smaller than the file it came from: the MZ header and the viewer part
  // are not kept in it.
  EXPECT_EQ(program.load.loaded.image.size(),
            image_file.size() - kMzHeaderSize - viewer_part_size(image_file));
}

TEST(DocumentFile, NamesTheFileAndWhatIsWrong) {
  std::vector<uint8_t> truncated = testing::make_image_file({"one", "two"});
  truncated.pop_back();
  std::vector<uint8_t> bad_trailer = append_document(kProgram, kImage);
  patch_trailer(bad_trailer, 0, 1000);
  struct Case {
    std::vector<uint8_t> file;
    std::string error;
  };
  // The prefix tells the cases apart. A file without a trailer is judged as an image itself, while
  // a fault behind a good trailer is reported as the appended image's. A corrupt trailer is an
  // error of its own, with no second try as a plain image.
  const Case cases[] = {
      {kProgram, "f: not a document image (no MZ signature)"},
      {append_document(kProgram, truncated),
       "f: its appended document image: line 2 runs past the end of the file"},
      {append_document(kProgram, kProgram),
       "f: its appended document image: not a document image (no MZ signature)"},
      {bad_trailer, "f: its trailer points outside the file"},
  };
  for (const Case& c : cases) {
    DocumentFile doc = load_document_bytes(c.file, "f");
    EXPECT_FALSE(doc.load.ok);
    EXPECT_EQ(doc.load.error.substr(0, c.error.size()), c.error);
  }
}

using DocumentFileOnDisk = testing::TempDirTest;

TEST_F(DocumentFileOnDisk, LoadsAnImageFile) {
  const std::vector<uint8_t> image_file = write_image({"a", "b"});
  DocumentFile doc =
      load_document_file(write("doc.img", std::string(image_file.begin(), image_file.end())));
  ASSERT_TRUE(doc.load.ok) << doc.load.error;
  EXPECT_FALSE(doc.is_program);
  EXPECT_EQ(doc.load.loaded.view().line_count(), 2);
}

TEST_F(DocumentFileOnDisk, NamesTheFileAndWhatIsWrongWithIt) {
  const std::string sparse = write("huge.img", "");
  // Extending the file this way sets its length without writing the data, so the test stays quick.
  std::filesystem::resize_file(sparse, 1 << 30);  // a gigabyte that must not be read
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {path("missing.img"), "No such file or directory"},
      {dir_.string(), "is a directory"},
      {sparse, "file too large for a document image (1073741824 bytes, at most 8441634)"},
      {write("empty.img", ""), "not a document image (no MZ signature)"},
  };
  for (const Case& c : cases) {
    DocumentFile doc = load_document_file(c.path);
    EXPECT_FALSE(doc.load.ok) << c.path;
    // Compared whole, so the path must stand in front once and nothing may follow the reason.
    EXPECT_EQ(doc.load.error, c.path + ": " + c.error) << c.path;
  }
}

// The running program's image is mapped where others are read: the same lines, the
// same refusals, from an offset inside a page and across pages.
TEST_F(DocumentFileOnDisk, MapsAProgramAsItReadsIt) {
  // The image starts at offset 5000, which with 4096-byte pages is 904 bytes into the second page.
  // A mapping has to begin on a page boundary, so the start must be adjusted.
  const std::vector<uint8_t> program(5000, 0x90);
  const std::vector<uint8_t> image_file = write_image({"one", "two"});
  // Cut inside the last record, the DOS viewer gone with it; the trailer still fits.
  const std::vector<uint8_t> cut(
      image_file.begin(), image_file.end() - static_cast<long>(viewer_part_size(image_file)) - 1);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::string error;
  };
  const Case cases[] = {
      {"intact", append_document(program, image_file), ""},
      {"cut", append_document(program, cut),
       "p: its appended document image: line 2 runs past the end of the file"},
  };
  // Both ways of access get the same files and the same expected results, so a difference between
  // them fails here.
  for (ImageAccess access : {ImageAccess::read, ImageAccess::map_own_program}) {
    for (const Case& c : cases) {
      const std::string file = write(c.what, std::string(c.file.begin(), c.file.end()));
      // The second argument is the name shown in errors, which is why they begin with p and not
      // with the path.
      DocumentFile doc = load_document_file(file, "p", access);
      EXPECT_EQ(doc.load.error, c.error) << c.what;
      if (doc.load.ok) {
        EXPECT_EQ(lines_of(doc.load.loaded.view()), (std::vector<std::string>{"one", "two"}));
      }
    }
  }
}

class HugeDocumentFile : public testing::TempDirTest {
 protected:
  // A sparse file of `size` bytes whose last bytes are `tail`.
  std::string sparse(const std::string& name, uint64_t size, const std::vector<uint8_t>& tail) {
    std::string file = path(name);
    // The file must exist before resize_file can set its length.
    std::ofstream(file, std::ios::binary).close();
    // The tail's length is left out here and added by the append, so the finished file has exactly
    // size bytes.
    std::filesystem::resize_file(file, size - tail.size());
    std::ofstream(file, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(tail.data()),
               static_cast<std::streamsize>(tail.size()));
    return file;
  }
};

// Only the trailer and the image are read: neither file is read whole.
TEST_F(HugeDocumentFile, IsJudgedByItsTrailerAndImageAlone) {
  // The 64-bit operand matters: 4 shifted left by 30 is 4294967296, too large for a 32-bit int.
  const uint64_t kHuge = uint64_t{4} << 30;
  std::string no_trailer = sparse("plain.bin", kHuge, {1, 2, 3});
  DocumentFile plain = load_document_file(no_trailer);
  EXPECT_FALSE(plain.load.ok);
  EXPECT_EQ(plain.load.error, no_trailer +
                                  ": file too large for a document image (4294967296 "
                                  "bytes, at most " +
                                  std::to_string(kMaxImageFileSize) + ")");

  std::vector<uint8_t> image_file = write_image({"far", "away"});
  // With an empty program the result is just image and trailer, ready to stand at the end of the
  // file.
  std::vector<uint8_t> tail = append_document({}, image_file);
  // The trailer says the image starts at 0; shift it to where the tail lands.
  const uint64_t offset = kHuge - tail.size();
  for (int i = 0; i < 8; ++i) {
    // The offset is the trailer's first field, eight bytes with the lowest first, so it starts
    // kTrailerSize bytes before the end.
    tail[tail.size() - kTrailerSize + i] = static_cast<uint8_t>(offset >> (8 * i));
  }
  DocumentFile program = load_document_file(sparse("program", kHuge, tail));
  ASSERT_TRUE(program.load.ok) << program.load.error;
  EXPECT_TRUE(program.is_program);
  EXPECT_EQ(program.load.loaded.view().line_count(), 2);
}

}  // namespace
}  // namespace docwrap

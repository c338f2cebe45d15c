/*
 * Checks load_image from both sides: what write_image produces must come back with the same lines
 * and parameters, and a damaged file must be refused with an exact message. The damage is done to
 * a small file of three lines whose sizes can be worked out by hand. Truncation is tried at each
 * length, and the DOS viewer behind the image must be skipped only when it is whole and last in
 * the file.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures/make_doc.h"
#include "image_file/image_file.h"

namespace docwrap {
namespace {

// The largest document: header, viewer region and 7FFFh records of 255 bytes.
const size_t kLargestImageFile = kMzHeaderSize + kFirstRecordAt + size_t{kMaxLineCount} * 256;

// Reads the document back through the view alone, finding each record by its line number, so that
// a wrong length byte or position shows up as a wrong line.
std::vector<std::string> read_lines(const DocImage& view) {
  std::vector<std::string> lines;
  for (uint16_t i = 0; i < view.line_count(); ++i) {
    const LineRecord record = view.read_record(view.seek_line(i));
    std::string line;
    for (uint16_t k = 0; k < record.length; ++k)
      line.push_back(static_cast<char>(view.byte(record.text + k)));
    lines.push_back(line);
  }
  return lines;
}

TEST(ImageLoaderTest, RoundTripKeepsLinesAndParams) {
  // Covers empty lines at the start, at the end and as the whole document, and a line of the full
  // 255 bytes. The string with a NUL needs its length, 11, spelled out, or it would end at the
  // NUL.
  const std::vector<std::vector<std::string>> documents = {
      {"only line"},
      {""},
      {"", std::string(255, '\xDB'), std::string("nul \0 and \xFF", 11), "\tTabbed \xE0marked\xE0",
       ""},
      testing::numbered_lines(991),
  };
  DocumentParams params;
  params.text_attr = 0x17;
  params.marker_b = 0xEE;
  for (const auto& lines : documents) {
    const LoadResult result = load_image(write_image(lines, params));
    ASSERT_TRUE(result.ok) << result.error;
    const DocImage view = result.loaded.view();
    EXPECT_EQ(view.line_count(), lines.size());
    EXPECT_EQ(view.text_attr(), 0x17);
    EXPECT_EQ(view.marker_b(), 0xEE);
    EXPECT_EQ(read_lines(view), lines);
  }
}

TEST(ImageLoaderTest, LargestDocumentLoads) {
  const std::vector<uint8_t> file =
      write_image(std::vector<std::string>(kMaxLineCount, std::string(255, 'z')));
  // The loader's limit applies to the image, so the viewer is left out of the count: 64 + 4,050 +
  // 32,767 x 256 = 8,392,466 bytes.
  ASSERT_EQ(file.size() - viewer_part_size(file), kLargestImageFile);
  const LoadResult result = load_image(file);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.loaded.view().line_count(), kMaxLineCount);
}

// A valid three-line file ("one", "two", "three") without its DOS viewer, broken in one way.
struct BrokenCase {
  // Also becomes the test's name, so it must stay distinct once spaces are replaced by
  // underscores.
  const char* what;
  std::function<void(std::vector<uint8_t>&)> damage;
  std::string error;
};

// GoogleTest finds this by argument type and prints the short description in place of the object's
// raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.what;
}

// Low byte first, as in the MZ header and the image; both bytes must lie inside the file.
void set_word(std::vector<uint8_t>& file, size_t at, uint16_t value) {
  file[at] = static_cast<uint8_t>(value & 0xFF);
  file[at + 1] = static_cast<uint8_t>(value >> 8);
}

const size_t kLineCountInFile = kMzHeaderSize + kLineCountAt;
// The first record, "one", takes a length byte and three characters, so the second record's length
// byte comes 4 bytes later.
const size_t kSecondRecordInFile = kMzHeaderSize + kFirstRecordAt + 4;

class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFileTest, ReportsTheFirstThingWrong) {
  std::vector<uint8_t> file = testing::make_image_file({"one", "two", "three"});
  GetParam().damage(file);
  const LoadResult result = load_image(file);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, GetParam().error);
}

// The records take 4 + 4 + 6 bytes, which makes an image of 4,064 bytes and a file of 4,128. A
// line count of 2 thus leaves the 6 bytes of "three" over. With 8 pages in the header in place of
// 9, 7 x 512 + 32 = 3,616 bytes are loaded, and less the 64 of the header that is 3,552.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"empty", [](auto& f) { f.clear(); }, "not a document image (no MZ signature)"},
        BrokenCase{"one byte", [](auto& f) { f.resize(1); },
                   "not a document image (no MZ signature)"},
        BrokenCase{"ten bytes", [](auto& f) { f.resize(10); },
                   "file too short for a document image (10 bytes)"},
        BrokenCase{"no records", [](auto& f) { f.resize(kMzHeaderSize + kFirstRecordAt); },
                   "file too short for a document image (4114 bytes)"},
        BrokenCase{"wrong signature", [](auto& f) { f[0] = 'Z', f[1] = 'M'; },
                   "not a document image (no MZ signature)"},
        BrokenCase{"header size 5", [](auto& f) { set_word(f, 0x08, 5); },
                   "header size is 5 paragraphs, expected 4"},
        BrokenCase{"too large", [](auto& f) { f.resize(kMaxImageFileSize + 1); },
                   "file too large for a document image (8441635 bytes, at most 8441634)"},
        BrokenCase{"line count 0", [](auto& f) { set_word(f, kLineCountInFile, 0); },
                   "line count 0 is out of range 1..32767"},
        BrokenCase{"line count 8000h", [](auto& f) { set_word(f, kLineCountInFile, 0x8000); },
                   "line count 32768 is out of range 1..32767"},
        BrokenCase{"line count above the records",
                   [](auto& f) { set_word(f, kLineCountInFile, 4); },
                   "line 4 runs past the end of the file"},
        BrokenCase{"line count below the records",
                   [](auto& f) { set_word(f, kLineCountInFile, 2); },
                   "6 bytes after the last line"},
        BrokenCase{"record past the end", [](auto& f) { f[kSecondRecordInFile] = 200; },
                   "line 2 runs past the end of the file"},
        BrokenCase{"trailing byte", [](auto& f) { f.push_back(0); }, "1 byte after the last line"},
        BrokenCase{"truncated final record", [](auto& f) { f.pop_back(); },
                   "line 3 runs past the end of the file"},
        // The file is 4,128 bytes: 9 pages, 32 bytes in the last.
        BrokenCase{"header loads a byte too few", [](auto& f) { set_word(f, 0x02, 31); },
                   "the MZ header loads only 4063 of the image's 4064 bytes"},
        BrokenCase{"header loads a page too few", [](auto& f) { set_word(f, 0x04, 8); },
                   "the MZ header loads only 3552 of the image's 4064 bytes"},
        BrokenCase{"header loads nothing", [](auto& f) { set_word(f, 0x04, 0); },
                   "the MZ header loads only 0 of the image's 4064 bytes"}),
    [](const ::testing::TestParamInfo<BrokenCase>& test) {
      // GoogleTest allows only letters, digits and underscores in these names: "header size 5"
      // becomes header_size_5. The cast matters because isalnum is undefined for negative values
      // other than EOF.
      std::string name;
      for (const char* c = test.param.what; *c != 0; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return name;
    });

// Any cut of a valid file is refused, never read beyond its end; only the cut right
// behind the image leaves a document image, one without the DOS viewer.
TEST(ImageLoaderTest, EveryTruncationIsRefused) {
  const std::vector<uint8_t> file = write_image({"one", "", std::string(255, 'x'), "end"});
  // The one cut that leaves a complete document. The loop stops before the full size, so no other
  // length may load.
  const size_t image_end = file.size() - viewer_part_size(file);
  for (size_t size = 0; size < file.size(); ++size) {
    const LoadResult result =
        load_image(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(size)));
    EXPECT_EQ(result.ok, size == image_end) << "size " << size;
    // Success and an empty error text must go together at each size.
    EXPECT_EQ(result.error.empty(), size == image_end) << "size " << size;
  }
}

// The DOS viewer behind the image is passed over; bytes behind it or a damaged mark are not.
TEST(ImageLoaderTest, PassesOverTheDosViewerAlone) {
  const std::vector<uint8_t> file = write_image({"one", "two"});
  const LoadResult intact = load_image(file);
  ASSERT_TRUE(intact.ok) << intact.error;
  const std::span<const uint8_t> image = intact.loaded.image.bytes();
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.end()),
            std::vector<uint8_t>(testing::make_image_bytes({"one", "two"})));

  // Measured on the intact file, because in the broken ones the viewer is no longer recognized.
  const size_t viewer = viewer_part_size(file);
  std::vector<uint8_t> appended = file;
  // One byte more moves the mark away from the file's end, where it is looked for.
  appended.push_back(0);
  std::vector<uint8_t> unmarked = file;
  unmarked.back() ^= 0x01;
  for (const std::vector<uint8_t>& broken : {appended, unmarked}) {
    const LoadResult result = load_image(broken);
    EXPECT_FALSE(result.ok);
    // An unrecognized viewer counts as stray bytes in full: its size plus 1 for the appended file,
    // just its size for the one with the damaged mark.
    EXPECT_EQ(result.error,
              std::to_string(broken.size() - file.size() + viewer) + " bytes after the last line");
  }
}

}  // namespace
}  // namespace docwrap

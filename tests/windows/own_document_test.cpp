#include "windows/own_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/make_doc.h"

namespace docwrap {
namespace {

namespace fs = std::filesystem;

class OwnDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / (std::string("docwrap-") + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::wstring write(const std::vector<uint8_t>& bytes) {
    const fs::path path = folder_ / "DOC.EXE";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.wstring();
  }

  fs::path folder_;
  const std::vector<uint8_t> program_ = {'M', 'Z', 0x90, 0, 3, 0, 0, 0};
};

TEST_F(OwnDocument, IsTheImageBehindTheProgram) {
  const std::vector<uint8_t> image = testing::make_image_file(testing::numbered_lines(30));
  const docwrap::OwnDocument own = read_program_document(write(append_document(program_, image)));
  ASSERT_EQ(own.state, Trailer::found) << own.load.error;
  EXPECT_EQ(own.load.loaded.view().line_count(), 30);
  EXPECT_EQ(own.load.loaded.image.size(), image.size() - kMzHeaderSize);
}

TEST_F(OwnDocument, IsAbsentFromAProgramWithoutOne) {
  EXPECT_EQ(read_program_document(write(program_)).state, Trailer::absent);
  EXPECT_EQ(read_program_document((folder_ / "MISSING.EXE").wstring()).state, Trailer::absent);
}

TEST_F(OwnDocument, NamesTheProgramAndWhatIsWrong) {
  std::vector<uint8_t> image = testing::make_image_file(testing::numbered_lines(3));
  std::vector<uint8_t> cut = append_document(program_, image);
  cut.erase(cut.begin() + 4);  // the trailer now points past the end
  const docwrap::OwnDocument own = read_program_document(write(cut));
  EXPECT_EQ(own.state, Trailer::corrupt);
  EXPECT_NE(own.load.error.find("DOC.EXE: its trailer points outside the file"), std::string::npos)
      << own.load.error;

  image[kMzHeaderSize + kLineCountAt] = 0;  // no lines
  image[kMzHeaderSize + kLineCountAt + 1] = 0;
  const docwrap::OwnDocument empty = read_program_document(write(append_document(program_, image)));
  EXPECT_EQ(empty.state, Trailer::corrupt);
  EXPECT_NE(empty.load.error.find("DOC.EXE: its appended document image: "), std::string::npos)
      << empty.load.error;
}

}  // namespace
}  // namespace docwrap

#include "app/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fixtures/temp_dir.h"

namespace docwrap {
namespace {

class ReplaceFileTest : public testing::TempDirTest {
 protected:
  std::string error_;
};

const std::vector<uint8_t> kBytes = {'n', 'e', 'w', 0, 0xFF};

TEST_F(ReplaceFileTest, WritesTheBytesWithTheRunBitForPrograms) {
  ASSERT_TRUE(replace_file(path("prog"), kBytes, true, error_)) << error_;
  ASSERT_TRUE(replace_file(path("image"), kBytes, false, error_)) << error_;
  EXPECT_EQ(contents(path("prog")), std::string("new\0\xFF", 5));
  struct stat prog {
  }, image{};
  ASSERT_EQ(stat(path("prog").c_str(), &prog), 0);
  ASSERT_EQ(stat(path("image").c_str(), &image), 0);
  EXPECT_TRUE(prog.st_mode & S_IXUSR);
  EXPECT_FALSE(image.st_mode & S_IXUSR);
  EXPECT_TRUE(image.st_mode & S_IRUSR);
  EXPECT_EQ(entries(), 2u);  // no temporary file left
}

TEST_F(ReplaceFileTest, ReplacesAnOlderFile) {
  std::ofstream(path("out")) << "old";
  ASSERT_TRUE(replace_file(path("out"), kBytes, false, error_)) << error_;
  EXPECT_EQ(contents(path("out")).substr(0, 3), "new");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
  std::filesystem::create_directory(path("taken"));
  std::ofstream(path("taken/keep")) << "old";
  EXPECT_FALSE(replace_file(path("taken"), kBytes, false, error_));
  EXPECT_EQ(error_.rfind("cannot write " + path("taken") + ": ", 0), 0u) << error_;
  EXPECT_EQ(contents(path("taken/keep")), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, AMissingDirectoryIsAnError) {
  EXPECT_FALSE(replace_file(path("none/out"), kBytes, false, error_));
  EXPECT_EQ(error_, "cannot write " + path("none/out") + ": No such file or directory");
}

}  // namespace
}  // namespace docwrap

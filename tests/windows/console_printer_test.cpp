#include "windows/console_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace docwrap {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

WriteResult print(ConsolePrinter& printer, const std::string& text) {
  return printer.write(reinterpret_cast<const uint8_t*>(text.data()),
                       static_cast<uint16_t>(text.size()));
}

class ConsolePrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / (std::string("docwrap-") + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// A spool file collects every print job, as a printer device would.
TEST_F(ConsolePrinterTest, AppendsEachJobToTheFile) {
  const fs::path spool = folder_ / "spool.prn";
  std::ofstream(spool, std::ios::binary) << "kept\r\n";
  ConsolePrinter printer(spool.wstring());
  EXPECT_TRUE(print(printer, "one\r\n").ok);
  EXPECT_TRUE(printer.end_job());
  EXPECT_TRUE(print(printer, "two\r\n").ok);
  EXPECT_TRUE(printer.end_job());
  EXPECT_EQ(contents(spool), "kept\r\none\r\ntwo\r\n");
}

TEST_F(ConsolePrinterTest, FeedsACommandTheJob) {
  const fs::path out = folder_ / "out.txt";
  ConsolePrinter printer(L"|more > \"" + out.wstring() + L"\"");
  EXPECT_TRUE(print(printer, "a page\r\n").ok);
  EXPECT_TRUE(printer.end_job()) << printer.failure();
  EXPECT_NE(contents(out).find("a page"), std::string::npos);
}

TEST_F(ConsolePrinterTest, SaysWhyAWriteFails) {
  struct Case {
    std::wstring setting;
    std::string failure;
  };
  const Case cases[] = {
      {L"", "no printer: set DOCWRAP_PRINTER to a file, a device or |command"},
      {(folder_ / "no such folder" / "spool.prn").wstring(), "cannot print to \""},
  };
  for (const Case& c : cases) {
    ConsolePrinter printer(c.setting);
    EXPECT_FALSE(print(printer, "text").ok);
    EXPECT_EQ(printer.failure().rfind(c.failure, 0), 0u) << printer.failure();
  }
}

}  // namespace
}  // namespace docwrap

/*
 * Runs a Printer against real files and shell commands, each test in its own temporary directory.
 * The destination string picks the kind: a plain path is appended to, a leading bar starts a
 * command that reads the job on its input, and an empty string fails the write. Bytes go in
 * through write, and end_job closes the job and says whether it went well. Output is read back
 * after end_job, because a command may still be running before that.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace docwrap {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so this must be a writable array, and the name is
    // final only after the call.
    char pattern[] = "/tmp/docwrap-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A file that cannot be opened reads as "", the same as an empty one.
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The length is cut to 16 bits, so a text must stay within 65535 bytes.
  static WriteResult print(Printer& printer, const std::string& text) {
    return printer.write(reinterpret_cast<const uint8_t*>(text.data()),
                         static_cast<uint16_t>(text.size()));
  }
  void make_executable(const std::string& name) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // chmod adds the execute bits.
    std::ofstream(path(name)) << "#!/bin/sh\n";
    chmod(path(name).c_str(), 0755);
  }

  fs::path dir_;
};

TEST_F(PrinterTest, FileIsAppendedTo) {
  std::ofstream(path("lp.out")) << "before\n";
  Printer printer(path("lp.out"));
  WriteResult result = print(printer, "one\r\n");
  EXPECT_TRUE(result.ok);
  // CR and LF count as written: "one" plus two bytes makes 5.
  EXPECT_EQ(result.written, 5);
  printer.end_job();
  print(printer, "two\r\n");
  printer.end_job();
  EXPECT_EQ(read(path("lp.out")), "before\none\r\ntwo\r\n");
}

TEST_F(PrinterTest, CommandGetsEachJobAndItsEndOfInput) {
  // The braces put cat and echo under one redirection. Both writes of a job feed the same cat, so
  // "<end>" appears once per job, not once per write.
  Printer printer("|{ cat; echo '<end>'; } >> '" + path("jobs") + "'");
  print(printer, "page 1\n");
  print(printer, "page 2\n");
  printer.end_job();
  // end_job waited for the command, so its output is complete.
  EXPECT_EQ(read(path("jobs")), "page 1\npage 2\n<end>\n");
  print(printer, "again\n");
  printer.end_job();
  EXPECT_EQ(read(path("jobs")), "page 1\npage 2\n<end>\nagain\n<end>\n");
}

TEST_F(PrinterTest, NoPrinterFailsEveryWrite) {
  Printer printer("");
  WriteResult result = print(printer, "x");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.written, 0);
}

TEST_F(PrinterTest, UnopenablePathFails) {
  Printer printer(path("no/such/dir/lp.out"));
  EXPECT_FALSE(print(printer, "x").ok);
}

TEST_F(PrinterTest, CommandThatWentAwayFailsTheWrite) {
  // Writing to a pipe without a reader raises SIGPIPE, which by default would end the test
  // process. Ignored, it becomes a write error.
  auto before = signal(SIGPIPE, SIG_IGN);
  Printer printer("|exit 0");
  std::string block(60000, 'x');
  bool failed = false;
  // The pipe can accept data before the command has exited, so early writes may succeed. The loop
  // goes on until one fails or comes up short.
  for (int i = 0; i < 200 && !failed; ++i) {
    WriteResult result = print(printer, block);
    failed = !result.ok || result.written < block.size();
  }
  printer.end_job();
  signal(SIGPIPE, before);
  EXPECT_TRUE(failed);
}

struct JobEndCase {
  const char* name;
  std::string command;
  bool succeeds;
  std::string failure;
};

class PrinterJobEnd : public PrinterTest, public ::testing::WithParamInterface<JobEndCase> {};

// The bytes sat in the pipe: only the command's own end tells whether they were printed.
TEST_P(PrinterJobEnd, FailsWhenTheCommandFails) {
  Printer printer("|" + GetParam().command);
  EXPECT_TRUE(print(printer, "page\r\n").ok);
  EXPECT_EQ(printer.end_job(), GetParam().succeeds);
  EXPECT_EQ(printer.job_failure(), GetParam().failure);
}

// Each command drains its input first, so the write succeeds and the outcome depends on the ending
// alone. "$$" is the shell's own process id, so the third one kills itself.
INSTANTIATE_TEST_SUITE_P(
    Commands, PrinterJobEnd,
    ::testing::Values(JobEndCase{"reads_all", "cat >/dev/null", true, ""},
                      JobEndCase{"exit_status", "cat >/dev/null; exit 3", false,
                                 "the printer command \"cat >/dev/null; exit 3\" ended with exit "
                                 "status 3"},
                      JobEndCase{"killed", "cat >/dev/null; kill -9 $$", false,
                                 "the printer command \"cat >/dev/null; kill -9 $$\" was ended by "
                                 "signal 9"}),
    [](const ::testing::TestParamInfo<JobEndCase>& p) { return p.param.name; });

TEST_F(PrinterTest, FileJobAndNoJobEndWell) {
  Printer printer(path("lp.out"));
  EXPECT_TRUE(printer.end_job());
  print(printer, "x");
  EXPECT_TRUE(printer.end_job());
}

TEST_F(PrinterTest, SettingPrefersTheConfiguredValueThenLpThenLpr) {
  EXPECT_EQ(printer_setting("/dev/lp0", "/nowhere"), "/dev/lp0");
  EXPECT_EQ(printer_setting("", "/nowhere"), "");
  EXPECT_EQ(printer_setting(nullptr, "/nowhere"), "");
  make_executable("lpr");
  std::string search = "/nowhere:" + dir_.string();
  EXPECT_EQ(printer_setting(nullptr, search.c_str()), "|lpr");
  // Both programs now exist in the same directory, so the answer shows the preference and not
  // merely which one was found.
  make_executable("lp");
  EXPECT_EQ(printer_setting(nullptr, search.c_str()), "|lp");
}

}  // namespace
}  // namespace docwrap

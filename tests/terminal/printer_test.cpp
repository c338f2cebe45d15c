/*
 * Checks how a Printer carries a job from its first write to end_job or abandon_job, into a file
 * or a shell command, and how printer_setting picks the destination. The fixture gives each test a
 * fresh temporary directory, where output is read back once end_job has returned. Printers come
 * from patient(), whose wait callback always goes on, except in the abandon test, which passes a
 * callback that gives up. Parameterised suites run one body over several commands and compare
 * end_job's result and the failure text.
 */
#include "terminal/printer.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace docwrap {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/docwrap-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A file that is missing or cannot be opened reads as an empty string, which lives() relies on
  // to tell that a process is gone.
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A printer whose waits always go on: a short sleep, then it looks again.
  static Printer patient(const std::string& setting) {
    return Printer(setting, [](int fd, short events) {
      pollfd ready{fd, events, 0};
      poll(&ready, 1, 10);
      return true;
    });
  }
  // The length passes through 16 bits, so a text must not exceed 65535 bytes; a longer one would
  // be cut to its size modulo 65536.
  static WriteResult print(Printer& printer, const std::string& text) {
    return printer.write(reinterpret_cast<const uint8_t*>(text.data()),
                         static_cast<uint16_t>(text.size()));
  }
  // The process runs: it exists and is no zombie waiting for a reaper.
  static bool lives(pid_t pid) {
    std::string stat = read("/proc/" + std::to_string(pid) + "/stat");
    // The command name stands in parentheses and may itself contain one, so only the last ')'
    // surely ends it; the state letter follows after a space.
    size_t state = stat.rfind(')');
    return state != std::string::npos && stat.compare(state, 3, ") Z") != 0;
  }
  void make_executable(const std::string& name) {
    std::ofstream(path(name)) << "#!/bin/sh\n";
    chmod(path(name).c_str(), 0755);
  }

  fs::path dir_;
};

TEST_F(PrinterTest, FileIsAppendedTo) {
  std::ofstream(path("lp.out")) << "before\n";
  Printer printer = patient(path("lp.out"));
  WriteResult result = print(printer, "one\r\n");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.written, 5);
  printer.end_job();
  print(printer, "two\r\n");
  printer.end_job();
  EXPECT_EQ(read(path("lp.out")), "before\none\r\ntwo\r\n");
}

TEST_F(PrinterTest, CommandGetsEachJobAndItsEndOfInput) {
  // The braces give both commands one redirection, and echo runs only once cat has seen the end of
  // its input, so each <end> marks a closed pipe.
  Printer printer = patient("|{ cat; echo '<end>'; } >> '" + path("jobs") + "'");
  print(printer, "page 1\n");
  print(printer, "page 2\n");
  printer.end_job();
  // end_job waited for the command, so its output is complete.
  EXPECT_EQ(read(path("jobs")), "page 1\npage 2\n<end>\n");
  print(printer, "again\n");
  printer.end_job();
  EXPECT_EQ(read(path("jobs")), "page 1\npage 2\n<end>\nagain\n<end>\n");
}

// Each write that cannot start says why, with no errno to read back.
TEST_F(PrinterTest, AWriteThatCannotStartSaysWhy) {
  // Nothing opens this FIFO for reading, so a plain blocking open for writing would hang the test
  // instead of failing.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string setting;
    std::string failure;
  } cases[] = {
      {"", "no printer: set DOCWRAP_PRINTER to a file, a device or |command"},
      {path("no/such/dir/lp.out"),
       "cannot print to \"" + path("no/such/dir/lp.out") + "\": No such file or directory"},
      {path("fifo"), "cannot print to \"" + path("fifo") + "\": nobody reads that named pipe"},
  };
  for (const Case& c : cases) {
    Printer printer = patient(c.setting);
    for (int i = 0; i < 2; ++i) {
      errno = 0;
      WriteResult result = print(printer, "x");
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.written, 0);
      EXPECT_EQ(printer.failure(), c.failure);
    }
  }
}

TEST_F(PrinterTest, CommandThatWentAwayFailsTheWrite) {
  // Writing to a pipe without a reader raises SIGPIPE, whose default action would kill the test
  // program; when ignored, the write fails with EPIPE instead.
  auto before = signal(SIGPIPE, SIG_IGN);
  Printer printer = patient("|exit 0");
  std::string block(60000, 'x');
  bool failed = false;
  // The command may still be exiting during the first writes, so blocks repeat until one fails or
  // comes up short; 200 of 60000 bytes, 12 MB in all, bound the loop.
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
  Printer printer = patient("|" + GetParam().command);
  EXPECT_TRUE(print(printer, "page\r\n").ok);
  EXPECT_EQ(printer.end_job(), GetParam().succeeds);
  EXPECT_EQ(printer.failure(), GetParam().failure);
}

// Each command drains its input first, so the write succeeds and only the ending differs. In the
// last case $$ is the shell's own process id, so the shell dies by the signal and returns no
// status.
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
  Printer printer = patient(path("lp.out"));
  EXPECT_TRUE(printer.end_job());
  print(printer, "x");
  EXPECT_TRUE(printer.end_job());
}

// A command that never reads nor ends, and that started a process of its own:
// the job is abandoned where the printer's wait says so, and nothing of it lives on.
struct AbandonCase {
  const char* name;
  std::string command;
  size_t bytes;  // more than a pipe holds: a write waits; else end_job waits
  // POLLOUT while a write waits for room in the pipe, 0 while end_job waits for the command to
  // end.
  short waited_for;
};

class PrinterAbandon : public PrinterTest, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(PrinterAbandon, EndsTheCommandsProcessGroupAndFailsTheJob) {
  const AbandonCase& c = GetParam();
  std::vector<short> waits;
  // $! is the process id of the background sleep, the grandchild checked below; it is stored
  // before the case's own command starts.
  Printer printer("|sleep 60 & echo $! > '" + path("pid") + "'; " + c.command,
                  [&](int fd, short events) {
                    waits.push_back(events);
                    pollfd ready{fd, events, 0};
                    poll(&ready, 1, 10);
                    return waits.size() < 3;
                  });
  const std::string block(4096, 'x');
  size_t written = 0;
  // With 10 bytes asked for, one block of 4096 ends the loop and end_job does the waiting. With
  // 200000 it would take 49 blocks, but the unread pipe fills first and a failed write ends the
  // loop.
  for (WriteResult result{true, 0}; result.ok && written < c.bytes; written += result.written) {
    result = print(printer, block);
  }
  bool ended_well = printer.end_job();
  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits.front(), c.waited_for);
  EXPECT_FALSE(ended_well);
  EXPECT_EQ(written < c.bytes, c.waited_for == POLLOUT);
  EXPECT_NE(printer.failure().find("was abandoned before it ended"), std::string::npos)
      << printer.failure();
  pid_t grandchild = std::stoi(read(path("pid")));
  // A zombie counts as gone, since this process is not the grandchild's parent and cannot reap it.
  for (int i = 0; i < 100 && lives(grandchild); ++i) usleep(10000);  // the signal takes a moment
  EXPECT_FALSE(lives(grandchild)) << "the command's own child lives on";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PrinterAbandon,
    ::testing::Values(AbandonCase{"never_reads", "sleep 60", 200000, POLLOUT},
                      AbandonCase{"never_ends", "cat >/dev/null; sleep 60", 10, 0}),
    [](const ::testing::TestParamInfo<AbandonCase>& p) { return p.param.name; });

TEST_F(PrinterTest, AfterAnAbandonedJobWritesFailUntilItsEndThenANewJobStarts) {
  Printer printer = patient(path("lp.out"));
  print(printer, "one\r\n");
  printer.abandon_job();
  EXPECT_FALSE(print(printer, "lost\r\n").ok);
  // Ending the abandoned job reports its failure and also clears the way for the next write to
  // open a new job.
  EXPECT_FALSE(printer.end_job());
  EXPECT_TRUE(print(printer, "two\r\n").ok);
  EXPECT_TRUE(printer.end_job());
  EXPECT_EQ(read(path("lp.out")), "one\r\ntwo\r\n");
}

TEST_F(PrinterTest, SettingPrefersTheConfiguredValueThenLpThenLpr) {
  EXPECT_EQ(printer_setting("/dev/lp0", "/nowhere"), "/dev/lp0");
  // A configured value wins even when empty; only a null one starts the search for a program.
  EXPECT_EQ(printer_setting("", "/nowhere"), "");
  EXPECT_EQ(printer_setting(nullptr, "/nowhere"), "");
  make_executable("lpr");
  std::string search = "/nowhere:" + dir_.string();
  EXPECT_EQ(printer_setting(nullptr, search.c_str()), "|lpr");
  make_executable("lp");
  EXPECT_EQ(printer_setting(nullptr, search.c_str()), "|lp");
}

}  // namespace
}  // namespace docwrap

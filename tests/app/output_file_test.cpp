/*
 * Exercises replace_file against a real temporary directory: new files, older files, links, pipes,
 * devices, directories and sockets. Each test sets up a target, calls replace_file with the same
 * five bytes, then reads back contents, permission bits and the number of directory entries. That
 * count is how a leftover temporary file would show up. Failures are judged by the returned false
 * and by the text put into error_.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fixtures/temp_dir.h"

namespace docwrap {
namespace {

class ReplaceFileTest : public testing::TempDirTest {
 protected:
  std::string error_;
};

// The zero byte and FFh show that the data is handled by length and not as a C string.
const std::vector<uint8_t> kBytes = {'n', 'e', 'w', 0, 0xFF};

TEST_F(ReplaceFileTest, WritesTheBytesWithTheRunBitForPrograms) {
  ASSERT_TRUE(replace_file(path("prog"), kBytes, true, error_)) << error_;
  ASSERT_TRUE(replace_file(path("image"), kBytes, false, error_)) << error_;
  // The explicit length 5 is needed because a string built from the bare literal would stop at the
  // zero byte.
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
  // rfind with position 0 can match only at the start, so this is a prefix test; the reason after
  // the colon is left open here.
  EXPECT_EQ(error_.rfind("cannot write " + path("taken") + ": ", 0), 0u) << error_;
  EXPECT_EQ(contents(path("taken/keep")), "old");
  // The count takes in the top level alone: taken counts as one and the file inside it is not
  // added.
  EXPECT_EQ(entries(), 1u);
}

TEST_F(ReplaceFileTest, AMissingDirectoryIsAnError) {
  EXPECT_FALSE(replace_file(path("none/out"), kBytes, false, error_));
  EXPECT_EQ(error_, "cannot write " + path("none/out") + ": No such file or directory");
}

// Keeps the permission bits together with setuid, setgid and sticky, and drops the file type.
// EXPECT is used because an ASSERT cannot return from a function that has a result.
mode_t mode_of(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
  return info.st_mode & 07777;
}

// A new file gets 0666 less the umask, or 0777 for a program: with 027 that is 0640 and 0750. An
// older file keeps its permissions, and a program gains a run bit where there is a read bit: 0604
// becomes 0705, but 0200 stays 0200. Setuid does not survive, so 04755 ends as 0755.
TEST_F(ReplaceFileTest, AnOlderFileKeepsItsBitsAndAProgramCanRun) {
  const struct {
    mode_t old;  // 0: no older file, under umask 027
    bool program;
    mode_t mode;
  } cases[] = {
      {0, false, 0640},    {0, true, 0750},    {0600, false, 0600},
      {0600, true, 0700},  {0644, true, 0755}, {0604, true, 0705},
      {0755, false, 0755}, {0200, true, 0200}, {04755, true, 0755},
  };
  // The umask belongs to the whole process, so the old value is kept and put back after the loop.
  const mode_t was = umask(027);
  for (const auto& c : cases) {
    const std::string out = path("out");
    // Without this the file of the previous case would lend its bits to the next one. Removing a
    // missing file is no error.
    std::filesystem::remove(out);
    if (c.old != 0) {
      write("out", "old");
      // chmod is not subject to the umask, so the older file has exactly the bits of the table.
      chmod(out.c_str(), c.old);
    }
    ASSERT_TRUE(replace_file(out, kBytes, c.program, error_)) << error_;
    EXPECT_EQ(mode_of(out), c.mode) << std::oct << c.old << (c.program ? " program" : "");
  }
  umask(was);
}

// The link stays and the file it names is replaced, in its own directory.
TEST_F(ReplaceFileTest, ALinkIsFollowed) {
  std::filesystem::create_directory(path("real"));
  write("real/doc", "old");
  chmod(path("real/doc").c_str(), 0600);
  // A relative link target is resolved from the directory that holds the link, so this names the
  // file made above.
  std::filesystem::create_symlink("real/doc", path("link"));
  ASSERT_TRUE(replace_file(path("link"), kBytes, false, error_)) << error_;
  EXPECT_TRUE(std::filesystem::is_symlink(path("link")));
  EXPECT_EQ(contents(path("real/doc")), std::string("new\0\xFF", 5));
  EXPECT_EQ(mode_of(path("real/doc")), 0600u);
  EXPECT_EQ(entries(), 2u);

  std::filesystem::create_symlink("real/none", path("dangling"));
  EXPECT_FALSE(replace_file(path("dangling"), kBytes, false, error_));
  EXPECT_EQ(error_,
            "cannot write " + path("dangling") + ": a symbolic link to a file that does not exist");
  EXPECT_FALSE(std::filesystem::exists(path("real/none")));
}

// A named pipe or a device is written into as it is, never replaced.
TEST_F(ReplaceFileTest, APipeOrADeviceIsWrittenInPlace) {
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  // A held read end lets a writer open the pipe without waiting, and O_NONBLOCK makes the read
  // below return at once if nothing was written.
  const int reader = open(path("pipe").c_str(), O_RDWR | O_NONBLOCK);  // holds it open
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(replace_file(path("pipe"), kBytes, true, error_)) << error_;
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 5);
  close(reader);
  EXPECT_TRUE(std::filesystem::is_fifo(path("pipe")));
  // The call asked for a program, yet the pipe's bits stay as they were.
  EXPECT_EQ(mode_of(path("pipe")), 0600u);

  ASSERT_TRUE(replace_file("/dev/null", kBytes, false, error_)) << error_;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(ReplaceFileTest, RefusesWhatIsNoFile) {
  std::filesystem::create_directory(path("dir"));
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = path("sock");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  // copy writes no terminating zero; the zeroed structure supplies it, and the size check above
  // leaves room for it.
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const struct {
    std::string file;
    const char* kind;
  } cases[] = {{path("dir"), "a directory"}, {socket_path, "a socket"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(replace_file(c.file, kBytes, false, error_));
    EXPECT_EQ(error_, "cannot write " + c.file + ": " + c.kind + ", not replaced");
  }
  close(sock);
  // bind created this entry, and closing the descriptor does not remove it.
  EXPECT_TRUE(std::filesystem::is_socket(socket_path));
  EXPECT_EQ(entries(), 2u);
}

}  // namespace
}  // namespace docwrap

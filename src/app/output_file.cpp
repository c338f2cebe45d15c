/*
 * Puts finished bytes at a path and reports failure as one line of text. write_output sends "-" to
 * the given stream and hands other paths to replace_file, which looks at what is already there and
 * then writes into it, renames a new file over it, or refuses. Messages name the path as the
 * caller gave it, even where a link led elsewhere.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/usage.h"
#include "terminal/file_mode.h"

namespace docwrap {

namespace {

// Goes on after a short write from the first unwritten byte and retries one that a signal cut off;
// an empty vector succeeds without calling write.
bool write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// A terminal, /dev/null, /dev/stdout or a named pipe: written as the shell's > writes it.
bool write_in_place(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& error) {
  int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  bool ok = fd >= 0 && write_all(fd, bytes);
  // close may overwrite errno, so the reason is kept first; a failing close counts only when the
  // writing itself succeeded.
  int saved = errno;
  if (fd >= 0 && close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) error = "cannot write " + path + ": " + std::strerror(saved);
  return ok;
}

// The whole file in a temporary one beside target, renamed over it at the end.
bool write_and_rename(const std::string& path, const std::string& target,
                      const std::vector<uint8_t>& bytes, mode_t mode, std::string& error) {
  namespace fs = std::filesystem;
  fs::path where(target);
  // rename works only within one file system, so the temporary file shares the target's directory:
  // out/doc gives out/.doc.XXXXXX, and doc gives ./.doc.XXXXXX.
  fs::path dir = where.parent_path().empty() ? fs::path(".") : where.parent_path();
  std::string temp = (dir / ("." + where.filename().string() + ".XXXXXX")).string();

  // mkstemp fills in the X's inside temp, so the rename and unlink below use the real name.
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // Past the limit write() then fails with EFBIG, and the temporary file goes.
  void (*was)(int) = std::signal(SIGXFSZ, SIG_IGN);
  // mkstemp gives access to the owner alone, hence fchmod; fsync has to come before the rename, or
  // a crash could leave the new name on data not yet on disk.
  bool ok = write_all(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  int saved = errno;
  std::signal(SIGXFSZ, was);
  if (close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    error = "cannot write " + path + ": " + std::strerror(saved);
  }
  return ok;
}

}  // namespace

bool replace_file(const std::string& path, const std::vector<uint8_t>& bytes, bool executable,
                  std::string& error) {
  struct stat old {};
  if (stat(path.c_str(), &old) != 0) {
    struct stat link {};
    // stat follows links, so a dangling one looks like a missing file; without this check the
    // rename would replace the link itself.
    if (errno == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      error = "cannot write " + path + ": a symbolic link to a file that does not exist";
      return false;
    }
    return write_and_rename(path, path, bytes, output_file_mode(nullptr, executable), error);
  }
  if (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode)) return write_in_place(path, bytes, error);
  if (!S_ISREG(old.st_mode)) {
    error = "cannot write " + path + ": " + kind_of(old.st_mode) + ", not replaced";
    return false;
  }
  // Through a symbolic link, the file it names is replaced and the link kept.
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(path, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    return false;
  }
  return write_and_rename(path, target.string(), bytes, output_file_mode(&old, executable), error);
}

int write_output(const std::string& path, const std::vector<uint8_t>& bytes, bool executable,
                 std::ostream& out, std::ostream& err, std::string_view who) {
  if (path == "-") {
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return finish_output(out, err, who);
  }
  std::string error;
  if (replace_file(path, bytes, executable, error)) return 0;
  report(err, who, error);
  return 1;
}

bool same_file(const std::string& path, const std::string& input) {
  struct stat out {};
  struct stat in {};
  if (path == "-" || stat(path.c_str(), &out) != 0) return false;
  if (input == "-" ? fstat(STDIN_FILENO, &in) != 0 : stat(input.c_str(), &in) != 0) return false;
  // Device and inode together identify a file, however its path is spelled.
  return out.st_dev == in.st_dev && out.st_ino == in.st_ino;
}

}  // namespace docwrap

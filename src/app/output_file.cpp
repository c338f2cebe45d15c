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

namespace docwrap {

namespace {

mode_t current_umask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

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

}  // namespace

bool replace_file(const std::string& path, const std::vector<uint8_t>& bytes, bool executable,
                  std::string& error) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();

  int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  mode_t mode = (executable ? 0777 : 0666) & ~current_umask();
  // Past the limit write() then fails with EFBIG, and the temporary file goes.
  void (*was)(int) = std::signal(SIGXFSZ, SIG_IGN);
  bool ok = write_all(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  int saved = errno;
  std::signal(SIGXFSZ, was);
  if (close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    error = "cannot write " + path + ": " + std::strerror(saved);
  }
  return ok;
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
  if (stat(path.c_str(), &out) != 0) return false;
  if (input == "-" ? fstat(STDIN_FILENO, &in) != 0 : stat(input.c_str(), &in) != 0) return false;
  return out.st_dev == in.st_dev && out.st_ino == in.st_ino;
}

}  // namespace docwrap

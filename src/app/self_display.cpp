#include "app/self_display.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/view_command.h"
#include "platform/terminal_text.h"

namespace docwrap {

namespace {

constexpr const char kSelf[] = "/proc/self/exe";

// The file's last kTrailerSize bytes (fewer when it is shorter) and its size.
bool read_tail(std::vector<uint8_t>& tail, uint64_t& size) {
  int fd = open(kSelf, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  if (ok) {
    size = static_cast<uint64_t>(info.st_size);
    size_t want = size < kTrailerSize ? static_cast<size_t>(size) : kTrailerSize;
    tail.resize(want);
    ok =
        pread(fd, tail.data(), want, static_cast<off_t>(size - want)) == static_cast<ssize_t>(want);
  }
  close(fd);
  return ok;
}

}  // namespace

OwnDocument find_own_document() {
  OwnDocument own;
  std::vector<uint8_t> tail;
  uint64_t size = 0;
  if (!read_tail(tail, size)) return own;
  own.state = read_trailer(tail.data(), tail.size(), size).state;
  if (own.state == Trailer::absent) return own;

  // As docwrap view does: the trailer, then only the image, however large the file.
  std::error_code ec;
  std::string name = std::filesystem::read_symlink(kSelf, ec).string();
  own.doc = load_document_file(kSelf, ec ? kSelf : name);
  if (!own.doc.load.ok) own.state = Trailer::corrupt;
  return own;
}

std::optional<int> run_as_document(int argc, char** argv, std::ostream& err) {
  OwnDocument own = find_own_document();
  if (own.state == Trailer::absent) return std::nullopt;
  if (own.state == Trailer::corrupt) {
    err << quote_controls(own.doc.load.error) << "\n";
    return 2;
  }
  err.flush();
  std::string name = argc > 0 ? argv[0] : "";
  name = name.substr(name.rfind('/') + 1);  // npos + 1 is 0: no slash
  view_document(own.doc.load.loaded, std::vector<std::string>(argv + 1, argv + argc),
                name.empty() ? "docwrap" : name);
}

}  // namespace docwrap

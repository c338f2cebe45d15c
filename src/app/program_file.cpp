/*
 * Turns a path or a byte vector into a DocumentFile, whose load holds either the image or an error
 * that starts with the file's name. The trailer at the end decides the route: without one the
 * whole file is the image, with one the image is the range it gives. Regular files are read piece
 * by piece at known offsets, while pipes and devices are first collected in memory and passed to
 * load_document_bytes.
 */
#include "app/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

namespace docwrap {

namespace {

// Up to limit bytes of a device or pipe: one without end cannot fill memory.
bool read_stream(int fd, uint64_t limit, std::vector<uint8_t>& bytes) {
  constexpr size_t kStep = 65536;
  while (bytes.size() < limit) {
    const size_t done = bytes.size();
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kStep, limit - done));
    bytes.resize(done + want);
    ssize_t n = read(fd, bytes.data() + done, want);
    // Cut back before n is checked, so that a failed or interrupted read leaves no zero padding at
    // the end.
    bytes.resize(done + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
  }
  return true;
}

// Up to size bytes from offset into bytes; fewer where the file ends first. -1 on an error.
ssize_t read_at(int fd, uint64_t offset, uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    // pread leaves the descriptor's position alone, so the trailer, the head and the image can be
    // read in any order.
    ssize_t n = pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// An image file's bytes from offset: its header apart, so that the rest is the
// loaded image where it was read or mapped, in one piece. Returns why it failed, or nullptr.
const char* read_image(int fd, uint64_t offset, uint64_t size, ImageAccess access,
                       LoadResult& result) {
  uint8_t header[kMzHeaderSize];
  const size_t head = static_cast<size_t>(std::min<uint64_t>(size, kMzHeaderSize));
  const ssize_t got = read_at(fd, offset, header, head);
  if (got < 0) return "read failed";
  // A file that ends inside the header has no rest: load_image then gets the bytes that were there
  // and an empty image.
  const size_t rest_size = static_cast<size_t>(got) == head ? static_cast<size_t>(size - head) : 0;
  std::optional<ImageBytes> rest;
  if (access == ImageAccess::map_own_program) rest = ImageBytes::map(fd, offset + head, rest_size);
  // Mapping that gives nothing falls back to reading, so map_own_program is a preference and not a
  // demand.
  if (!rest) {
    rest = ImageBytes::allocate(rest_size);
    if (!rest) return std::strerror(ENOMEM);
    const ssize_t n = read_at(fd, offset + head, rest->data(), rest_size);
    if (n < 0) return "read failed";
    rest->shorten(static_cast<size_t>(n));
  }
  result = load_image(header, static_cast<size_t>(got), std::move(*rest));
  return nullptr;
}

}  // namespace

DocumentFile load_document_bytes(const std::vector<uint8_t>& file, const std::string& name) {
  DocumentFile doc;
  doc.file_size = file.size();
  Trailer trailer = read_trailer(file);
  // A damaged trailer still marks the file as a program, and its bytes are not tried as a plain
  // image.
  if (trailer.state == Trailer::corrupt) {
    doc.is_program = true;
    doc.load.error = name + ": " + trailer.error;
    return doc;
  }
  if (trailer.state == Trailer::absent) {
    doc.load = load_image(file);
  } else {
    doc.is_program = true;
    doc.image_offset = trailer.image_offset;
    doc.head.assign(file.begin(), file.begin() + std::min(file.size(), kProgramHeadSize));
    doc.load = load_image(std::span(file).subspan(static_cast<size_t>(trailer.image_offset),
                                                  static_cast<size_t>(trailer.image_size)));
  }
  if (!doc.load.ok) {
    doc.load.error =
        name + ": " + (doc.is_program ? "its appended document image: " : "") + doc.load.error;
  }
  return doc;
}

// Reads the trailer first and then only the image: a program's own code and a
// huge file are never read.
DocumentFile load_document_file(const std::string& path, const std::string& name,
                                ImageAccess access) {
  DocumentFile doc;
  // Moves doc out, so each call has to be the function's last step; fields set earlier, such as
  // is_program, reach the caller along with the error.
  auto refuse = [&](const std::string& why) {
    doc.load.error = name + ": " + why;
    return std::move(doc);
  };
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return refuse(std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0) return refuse(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return refuse("is a directory");
  // The size of a pipe or device is not its length, and a pipe cannot be read at an offset, so the
  // trailer can be looked for only once the bytes are in memory.
  if (!S_ISREG(info.st_mode)) {
    std::vector<uint8_t> bytes;
    // One more byte than the largest image, so that the loader can refuse a longer one.
    if (!read_stream(fd, kMaxImageFileSize + 1, bytes)) return refuse("read failed");
    return load_document_bytes(bytes, name);
  }
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  uint8_t tail[kTrailerSize];
  // For a file shorter than a trailer the offset comes to 0 instead of wrapping below it, and the
  // whole file is the tail.
  const ssize_t tail_size = read_at(fd, size - std::min<uint64_t>(size, kTrailerSize), tail,
                                    static_cast<size_t>(std::min<uint64_t>(size, kTrailerSize)));
  if (tail_size < 0) return refuse("read failed");
  Trailer trailer = read_trailer(tail, static_cast<size_t>(tail_size), size);
  doc.file_size = size;
  if (trailer.state == Trailer::absent) {
    if (size > kMaxImageFileSize) {
      return refuse("file too large for a document image (" + std::to_string(size) +
                    " bytes, at most " + std::to_string(kMaxImageFileSize) + ")");
    }
    if (const char* failed = read_image(fd, 0, size, ImageAccess::read, doc.load)) {
      return refuse(failed);
    }
    if (!doc.load.ok) doc.load.error = name + ": " + doc.load.error;
    return doc;
  }
  // Set before the corrupt case returns: find_own_document tells a damaged document from none by
  // this flag.
  doc.is_program = true;
  if (trailer.state == Trailer::corrupt) return refuse(trailer.error);
  if (access == ImageAccess::read) {
    doc.head.resize(static_cast<size_t>(std::min<uint64_t>(size, kProgramHeadSize)));
    const ssize_t got = read_at(fd, 0, doc.head.data(), doc.head.size());
    if (got < 0) return refuse("read failed");
    doc.head.resize(static_cast<size_t>(got));
  }
  // A larger size in the trailer is cut to one byte over the limit, which bounds the memory used
  // and still leaves the image too long.
  const uint64_t image_size = std::min<uint64_t>(trailer.image_size, kMaxImageFileSize + 1);
  if (const char* failed = read_image(fd, trailer.image_offset, image_size, access, doc.load)) {
    return refuse(failed);
  }
  doc.image_offset = trailer.image_offset;
  if (!doc.load.ok) return refuse("its appended document image: " + doc.load.error);
  return doc;
}

// Reading instead of mapping also fills doc.head for a program, which a mapped load leaves empty.
DocumentFile load_document_file(const std::string& path) {
  return load_document_file(path, path, ImageAccess::read);
}

}  // namespace docwrap

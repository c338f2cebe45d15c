#include "app/program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace docwrap {

namespace {

constexpr size_t kMagicSize = sizeof kTrailerMagic - 1;
static_assert(16 + kMagicSize == kTrailerSize);

void put_u64(std::vector<uint8_t>& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t get_u64(const uint8_t* bytes) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Up to limit bytes from offset (the file's end may come first), read in place;
// a device or pipe without end cannot fill memory.
bool read_part(int fd, bool seekable, uint64_t offset, uint64_t limit,
               std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (seekable) bytes.reserve(static_cast<size_t>(limit));  // the size is known: no copies
  constexpr size_t kStep = 65536;
  while (bytes.size() < limit) {
    const size_t done = bytes.size();
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kStep, limit - done));
    bytes.resize(done + want);
    ssize_t n = seekable ? pread(fd, bytes.data() + done, want, static_cast<off_t>(offset + done))
                         : read(fd, bytes.data() + done, want);
    bytes.resize(done + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
  }
  return true;
}

// An image file's bytes from offset: its header apart, so that the rest is the
// loaded image where it was read.
bool read_image(int fd, uint64_t offset, uint64_t size, LoadResult& result) {
  std::vector<uint8_t> header, rest;
  const uint64_t head = std::min<uint64_t>(size, kMzHeaderSize);
  if (!read_part(fd, true, offset, head, header)) return false;
  if (header.size() == head && !read_part(fd, true, offset + head, size - head, rest)) {
    return false;
  }
  result = load_image(header.data(), header.size(), std::move(rest));
  return true;
}

}  // namespace

std::vector<uint8_t> append_document(const std::vector<uint8_t>& program,
                                     const std::vector<uint8_t>& image_file) {
  std::vector<uint8_t> out = program;
  out.insert(out.end(), image_file.begin(), image_file.end());
  put_u64(out, program.size());
  put_u64(out, image_file.size());
  out.insert(out.end(), kTrailerMagic, kTrailerMagic + kMagicSize);
  return out;
}

Trailer read_trailer(const uint8_t* tail, size_t tail_size, uint64_t file_size) {
  Trailer trailer;
  if (tail_size < kTrailerSize ||
      std::memcmp(tail + kTrailerSize - kMagicSize, kTrailerMagic, kMagicSize) != 0) {
    return trailer;
  }
  trailer.image_offset = get_u64(tail);
  trailer.image_size = get_u64(tail + 8);
  const uint64_t space = file_size - kTrailerSize;  // where the image must end
  const std::string named = "an image of " + std::to_string(trailer.image_size) +
                            " bytes at offset " + std::to_string(trailer.image_offset) +
                            " in a file of " + std::to_string(file_size) + " bytes";
  if (trailer.image_offset > space || trailer.image_size > space - trailer.image_offset) {
    trailer.state = Trailer::corrupt;
    trailer.error = "its trailer points outside the file (" + named + ")";
  } else if (trailer.image_offset + trailer.image_size != space) {
    trailer.state = Trailer::corrupt;
    trailer.error = "its trailer does not point at the bytes before it (" + named + ")";
  } else {
    trailer.state = Trailer::found;
  }
  return trailer;
}

Trailer read_trailer(const std::vector<uint8_t>& file) {
  size_t tail = file.size() < kTrailerSize ? file.size() : kTrailerSize;
  return read_trailer(file.data() + file.size() - tail, tail, file.size());
}

// The image is cut out of the file's bytes in place: a large document is held once.
DocumentFile load_document_bytes(std::vector<uint8_t> file, const std::string& name) {
  DocumentFile doc;
  doc.file_size = file.size();
  Trailer trailer = read_trailer(file);
  if (trailer.state == Trailer::corrupt) {
    doc.is_program = true;
    doc.load.error = name + ": " + trailer.error;
    return doc;
  }
  if (trailer.state == Trailer::absent) {
    doc.load = load_image(std::move(file));
  } else {
    doc.is_program = true;
    doc.image_offset = trailer.image_offset;
    auto begin = file.begin() + static_cast<long>(trailer.image_offset);
    file.erase(begin + static_cast<long>(trailer.image_size), file.end());
    file.erase(file.begin(), file.begin() + static_cast<long>(trailer.image_offset));
    doc.load = load_image(std::move(file));
  }
  if (!doc.load.ok) {
    doc.load.error =
        name + ": " + (doc.is_program ? "its appended document image: " : "") + doc.load.error;
  }
  return doc;
}

// Reads the trailer first and then only the image: a program's own code and a
// huge file are never read.
DocumentFile load_document_file(const std::string& path, const std::string& name) {
  DocumentFile doc;
  auto refuse = [&](const std::string& why) {
    doc.load.error = name + ": " + why;
    return doc;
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
  std::vector<uint8_t> bytes;
  if (!S_ISREG(info.st_mode)) {
    // One more byte than the largest image, so that the loader can refuse a longer one.
    if (!read_part(fd, false, 0, kMaxImageFileSize + 1, bytes)) return refuse("read failed");
    return load_document_bytes(std::move(bytes), name);
  }
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  const uint64_t tail = std::min<uint64_t>(size, kTrailerSize);
  if (!read_part(fd, true, size - tail, tail, bytes)) return refuse("read failed");
  Trailer trailer = read_trailer(bytes.data(), bytes.size(), size);
  doc.file_size = size;
  if (trailer.state == Trailer::absent) {
    if (size > kMaxImageFileSize) {
      return refuse("file too large for a document image (" + std::to_string(size) +
                    " bytes, at most " + std::to_string(kMaxImageFileSize) + ")");
    }
    if (!read_image(fd, 0, size, doc.load)) return refuse("read failed");
    if (!doc.load.ok) doc.load.error = name + ": " + doc.load.error;
    return doc;
  }
  doc.is_program = true;
  if (trailer.state == Trailer::corrupt) return refuse(trailer.error);
  const uint64_t image_size = std::min<uint64_t>(trailer.image_size, kMaxImageFileSize + 1);
  if (!read_image(fd, trailer.image_offset, image_size, doc.load)) return refuse("read failed");
  doc.image_offset = trailer.image_offset;
  if (!doc.load.ok) return refuse("its appended document image: " + doc.load.error);
  return doc;
}

DocumentFile load_document_file(const std::string& path) {
  return load_document_file(path, path);
}

}  // namespace docwrap

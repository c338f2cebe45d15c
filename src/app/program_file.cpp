#include "app/program_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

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

// At most `limit` bytes from `offset`; a device or pipe without end cannot fill memory.
bool read_part(std::ifstream& in, uint64_t offset, uint64_t limit, std::vector<uint8_t>& bytes) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  bytes.clear();
  char buffer[65536];
  while (bytes.size() < limit && in) {
    uint64_t want = std::min<uint64_t>(sizeof buffer, limit - bytes.size());
    in.read(buffer, static_cast<std::streamsize>(want));
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  return !in.bad();
}

bool read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(path, ec);
  if (!ec) bytes.reserve(size);
  if (!read_part(in, 0, UINT64_MAX, bytes)) {
    error = path + ": read failed";
    return false;
  }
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

std::vector<uint8_t> program_part(const std::vector<uint8_t>& file) {
  Trailer trailer = read_trailer(file);
  if (trailer.state != Trailer::found) return file;
  return std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(trailer.image_offset));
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

// Reads the trailer first and then only the image: a huge file is never read whole.
DocumentFile load_document_file(const std::string& path, const std::string& name) {
  DocumentFile doc;
  auto refuse = [&](const std::string& why) {
    doc.load.error = name + ": " + why;
    return doc;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return refuse("is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse(std::strerror(errno));
  std::vector<uint8_t> bytes;
  const bool regular = std::filesystem::is_regular_file(path, ec);
  const uint64_t size = regular ? std::filesystem::file_size(path, ec) : 0;
  if (!regular || size <= kMaxImageFileSize) {
    if (regular) bytes.reserve(size + 1);
    // One more byte than the largest image, so that the loader can refuse a longer one.
    if (!read_part(in, 0, kMaxImageFileSize + 1, bytes)) return refuse("read failed");
    if (!regular || bytes.size() <= kMaxImageFileSize) {
      return load_document_bytes(std::move(bytes), name);
    }
  }
  std::vector<uint8_t> tail;
  if (!read_part(in, size - kTrailerSize, kTrailerSize, tail)) return refuse("read failed");
  Trailer trailer = read_trailer(tail.data(), tail.size(), size);
  doc.file_size = size;
  if (trailer.state == Trailer::absent) {
    return refuse("file too large for a document image (" + std::to_string(size) +
                  " bytes, at most " + std::to_string(kMaxImageFileSize) + ")");
  }
  doc.is_program = true;
  if (trailer.state == Trailer::corrupt) return refuse(trailer.error);
  if (trailer.image_size > kMaxImageFileSize + 1) trailer.image_size = kMaxImageFileSize + 1;
  bytes.reserve(trailer.image_size);
  if (!read_part(in, trailer.image_offset, trailer.image_size, bytes)) return refuse("read failed");
  doc.image_offset = trailer.image_offset;
  doc.load = load_image(std::move(bytes));
  if (!doc.load.ok) return refuse("its appended document image: " + doc.load.error);
  return doc;
}

DocumentFile load_document_file(const std::string& path) {
  return load_document_file(path, path);
}

bool read_own_executable(std::vector<uint8_t>& bytes, std::string& path, std::string& error) {
  std::error_code ec;
  path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) path = "/proc/self/exe";
  return read_file("/proc/self/exe", bytes, error);
}

}  // namespace docwrap

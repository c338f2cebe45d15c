/*
 * Checks a file's bytes as a document image and hands on the part behind the MZ header.
 * load_image_file screens the path and the size before it reads, then load_image tests the
 * signature, the header, the line count and the records in turn. The first failure returns its
 * message through refuse; the image is copied only after all the checks have passed.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "image/image_file.h"

namespace docwrap {

namespace {

// The largest valid file: 7FFFh records of 256 bytes behind the viewer region.
constexpr size_t kMaxFileSize = kMzHeaderSize + kFirstRecordAt + size_t{kMaxLineCount} * 256;

uint16_t word_at(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

LoadResult refuse(std::string error) {
  LoadResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

LoadResult load_image(const std::vector<uint8_t>& file) {
  if (file.size() < 2 || file[0] != 'M' || file[1] != 'Z') {
    return refuse("not a document image (no MZ signature)");
  }
  if (file.size() < kMzHeaderSize) {
    return refuse("file too short for a document image (" + std::to_string(file.size()) +
                  " bytes)");
  }
  // Four paragraphs of 16 bytes are the 64 of kMzHeaderSize, the fixed offset at which the rest of
  // the function expects the image.
  uint16_t header_paragraphs = word_at(file, 0x08);
  if (header_paragraphs != 4) {
    return refuse("header size is " + std::to_string(header_paragraphs) +
                  " paragraphs, expected 4");
  }
  if (file.size() > kMaxFileSize) {
    return refuse("file too large for a document image (" + std::to_string(file.size()) +
                  " bytes)");
  }
  const size_t image_size = file.size() - kMzHeaderSize;
  // Equality is refused too: at least one length byte must lie at kFirstRecordAt.
  if (image_size <= kFirstRecordAt) {
    return refuse("file too short for a document image (" + std::to_string(file.size()) +
                  " bytes)");
  }
  uint16_t line_count = word_at(file, kMzHeaderSize + kLineCountAt);
  if (line_count < 1 || line_count > kMaxLineCount) {
    return refuse("line count " + std::to_string(line_count) + " is out of range 1..32767");
  }
  // pos is an image offset, so each read adds the header size. A first record of length 5 moves it
  // by 6, from 0FD2h to 0FD8h.
  size_t pos = kFirstRecordAt;
  for (uint32_t line = 0; line < line_count; ++line) {
    if (pos >= image_size) {
      return refuse("line " + std::to_string(line + 1) + " of " + std::to_string(line_count) +
                    " is missing: the file ends first");
    }
    pos += 1 + file[kMzHeaderSize + pos];
    if (pos > image_size) {
      return refuse("line " + std::to_string(line + 1) + " runs past the end of the file");
    }
  }
  // The walk must end exactly on the image's last byte, or the line count and the records
  // disagree.
  if (pos != image_size) {
    return refuse(std::to_string(image_size - pos) + " bytes after the last line");
  }
  LoadResult result;
  result.ok = true;
  result.loaded.image.assign(file.begin() + kMzHeaderSize, file.end());
  return result;
}

LoadResult load_image_file(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    return refuse(std::string("cannot open: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return refuse("is a directory");
  // Tested before the buffer below is allocated from this size.
  if (static_cast<size_t>(info.st_size) > kMaxFileSize) {
    return refuse("file too large for a document image (" + std::to_string(info.st_size) +
                  " bytes)");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse(std::string("cannot open: ") + std::strerror(errno));
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
    return refuse("cannot read the whole file");
  return load_image(bytes);
}

}  // namespace docwrap

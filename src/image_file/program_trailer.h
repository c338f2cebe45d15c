// Self-displaying program files: a viewer program for some system, a complete
// document-image file behind it, and a trailer at the very end that points at
// the image. Portable: every viewer program reads its own trailer with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace docwrap {

// Image offset (u64 LE), image size (u64 LE), then the 16-byte magic.
inline constexpr size_t kTrailerSize = 32;
inline constexpr char kTrailerMagic[] = "docwrap-image-01";

std::vector<uint8_t> append_document(const std::vector<uint8_t>& program,
                                     const std::vector<uint8_t>& image_file);

struct Trailer {
  enum State { absent, found, corrupt } state = absent;
  uint64_t image_offset = 0;
  uint64_t image_size = 0;
  std::string error;  // corrupt: what is wrong, e.g. "its trailer points outside the file ..."
};

// tail holds the file's last kTrailerSize bytes (all of it when shorter).
Trailer read_trailer(const uint8_t* tail, size_t tail_size, uint64_t file_size);
Trailer read_trailer(const std::vector<uint8_t>& file);

}  // namespace docwrap

/*
 * Joins a program and its document file with a trailer, and finds the document again from the end
 * of the result. append_document stores the program's size as the image offset, and read_trailer
 * accepts the two numbers only if the image ends exactly where the trailer begins. Without the
 * magic the state stays absent; with it, numbers that do not fit give corrupt and a message.
 */
#include "image_file/program_trailer.h"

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
  // The size is tested first, so memcmp does not read outside a short tail.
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
  // Comparing with the space left avoids a 64-bit sum that could wrap. A 1000-byte program with a
  // 5000-byte image gives a space of 6000, and both checks pass.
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

}  // namespace docwrap

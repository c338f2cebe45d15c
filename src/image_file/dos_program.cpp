/*
 * Packs the starter and the DOS viewer into a program file and finds the viewer there again.
 * viewer_part puts the size, two sums and the mark behind the viewer's bytes; viewer_part_size
 * reads that trailer from the end of a file and judges it by mark and size alone.
 */
#include "image_file/dos_program.h"

#include <cstring>

#include "image/doc_image.h"

namespace docwrap {

namespace {

constexpr size_t kMagicSize = sizeof kViewerTrailerMagic - 1;

void put_u16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

uint16_t u16_at(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

// starter.ld and viewer.ld keep both sizes in range.
void put_starter(uint8_t* image) {
  std::memset(image + kViewerRegionAt, 0, kFirstRecordAt - kViewerRegionAt);
  std::memcpy(image + kViewerRegionAt, kDosStarter, kDosStarterSize);
}

std::vector<uint8_t> viewer_part(ViewerBytes viewer) {
  uint16_t sum = 0;
  uint16_t sum_of_sums = 0;
  // The second sum makes the order of bytes count: 1, 2, 3 gives 6 and 10, while 3, 2, 1 gives 6
  // and 14.
  for (size_t i = 0; i < viewer.size; ++i) {
    sum = static_cast<uint16_t>(sum + viewer.data[i]);
    sum_of_sums = static_cast<uint16_t>(sum_of_sums + sum);
  }
  std::vector<uint8_t> part(viewer.data, viewer.data + viewer.size);
  put_u16(part, static_cast<uint16_t>(viewer.size));
  put_u16(part, sum);
  put_u16(part, sum_of_sums);
  part.insert(part.end(), kViewerTrailerMagic, kViewerTrailerMagic + kMagicSize);
  return part;
}

size_t viewer_part_size(std::span<const uint8_t> file) {
  if (file.size() < kViewerTrailerSize) return 0;
  const uint8_t* trailer = file.data() + file.size() - kViewerTrailerSize;
  if (std::memcmp(trailer + kViewerTrailerMarkAt, kViewerTrailerMagic, kMagicSize) != 0) return 0;
  // Read only once the mark has matched; the size counts the viewer without its 16-byte trailer.
  const size_t viewer = u16_at(trailer);
  const size_t part = viewer + kViewerTrailerSize;
  if (viewer == 0 || viewer > kMaxDosViewerSize || part > file.size()) return 0;
  return part;
}

}  // namespace docwrap

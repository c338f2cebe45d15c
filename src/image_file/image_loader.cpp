#include <algorithm>
#include <utility>

#include "image_file/image_file.h"

namespace docwrap {

namespace {

constexpr size_t kLastPageBytesAt = 0x02;
constexpr size_t kPagesAt = 0x04;
constexpr size_t kHeaderParagraphsAt = 0x08;
constexpr uint16_t kHeaderParagraphs = kMzHeaderSize / 16;
// One empty record is the smallest document.
constexpr size_t kMinFileSize = kMzHeaderSize + kFirstRecordAt + 1;
constexpr size_t kMaxFileSize = kMaxImageFileSize;

uint16_t word_at(const uint8_t* bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

LoadResult failure(std::string error) {
  LoadResult result;
  result.error = std::move(error);
  return result;
}

std::string too_large(size_t size) {
  return "file too large for a document image (" + std::to_string(size) + " bytes, at most " +
         std::to_string(kMaxFileSize) + ")";
}

// The first thing wrong with the MZ header or the file's size, or "". header holds
// the file's first bytes, all of them in a file shorter than a header.
std::string check_header(const uint8_t* header, size_t header_size, size_t file_size) {
  if (header_size < 2 || header[0] != 'M' || header[1] != 'Z') {
    return "not a document image (no MZ signature)";
  }
  if (header_size >= kHeaderParagraphsAt + 2) {
    const uint16_t paragraphs = word_at(header, kHeaderParagraphsAt);
    if (paragraphs != kHeaderParagraphs) {
      return "header size is " + std::to_string(paragraphs) + " paragraphs, expected 4";
    }
  }
  if (file_size < kMinFileSize) {
    return "file too short for a document image (" + std::to_string(file_size) + " bytes)";
  }
  if (file_size > kMaxFileSize) return too_large(file_size);
  return "";
}

// The first thing wrong with line_count and the records; lines are counted from 1.
std::string check_records(const DocImage& image) {
  const uint16_t count = image.line_count();
  if (count < 1 || count > kMaxLineCount) {
    return "line count " + std::to_string(count) + " is out of range 1..32767";
  }
  DocPos pos = kFirstRecordAt;
  for (uint32_t line = 1; line <= count; ++line) {
    if (pos >= image.size() || image.size() - pos - 1 < image.byte(pos)) {
      return "line " + std::to_string(line) + " runs past the end of the file";
    }
    pos = image.read_record(pos).next();
  }
  if (pos != image.size()) {
    const DocPos extra = image.size() - pos;
    return std::to_string(extra) + (extra == 1 ? " byte" : " bytes") + " after the last line";
  }
  return "";
}

// The image bytes DOS loads by the MZ header: 512-byte pages, the last one holding the
// given count (0: a whole page), less the header; they must hold every record.
std::string check_load_size(const uint8_t* header, size_t image_size) {
  const int64_t pages = word_at(header, kPagesAt);
  const int64_t last_page = word_at(header, kLastPageBytesAt);
  const int64_t loaded =
      pages * 512 - (last_page == 0 || pages == 0 ? 0 : 512 - last_page) - int64_t{kMzHeaderSize};
  if (loaded >= static_cast<int64_t>(image_size)) return "";
  return "the MZ header loads only " + std::to_string(loaded < 0 ? 0 : loaded) +
         " of the image's " + std::to_string(image_size) + " bytes";
}

}  // namespace

LoadResult load_image(std::span<const uint8_t> file_bytes) {
  const size_t head = std::min(file_bytes.size(), kMzHeaderSize);
  return load_image(file_bytes.data(), head, ImageBytes::copy_of(file_bytes.subspan(head)));
}

LoadResult load_image(const uint8_t* header, size_t header_size, ImageBytes rest) {
  const size_t file_size = header_size + rest.size();
  if (std::string error = check_header(header, header_size, file_size); !error.empty()) {
    return failure(error);
  }
  // A DOS viewer behind the image is not the document's: anything else behind it is refused.
  size_t viewer = viewer_part_size(rest.bytes());
  if (file_size - viewer < kMinFileSize) viewer = 0;
  rest.shorten(rest.size() - viewer);
  LoadResult result;
  result.loaded.image = std::move(rest);
  if (std::string error = check_records(result.loaded.view()); !error.empty()) {
    return failure(error);
  }
  if (std::string error = check_load_size(header, result.loaded.image.size()); !error.empty()) {
    return failure(error);
  }
  result.ok = true;
  return result;
}

}  // namespace docwrap

/*
 * Builds a complete image file in one zero-filled buffer sized from the lines. write_image checks
 * the lines first, because the line count and record lengths are later narrowed to two bytes and
 * one byte. The helpers then fill in the parameters, entry jump, starter and records at their
 * image offsets. The MZ header follows, computed from the buffer's size, so it has to be written
 * before the viewer, if there is one, is appended.
 */
#include <stdexcept>

#include "image_file/dos_program.h"
#include "image_file/image_file.h"
#include "pc/clone_name.h"

namespace docwrap {

namespace {

void put_word(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void check_lines(const std::vector<std::string>& lines) {
  if (lines.empty()) throw std::invalid_argument("a document image needs at least one line");
  if (lines.size() > kMaxLineCount) {
    throw std::invalid_argument("a document image holds at most 32767 lines");
  }
  for (const std::string& line : lines) {
    if (line.size() > kMaxRecordLength)
      throw std::invalid_argument("a document line holds at most 255 bytes");
  }
}

size_t image_size_for(const std::vector<std::string>& lines) {
  size_t size = kFirstRecordAt;
  for (const std::string& line : lines) size += 1 + line.size();
  return size;
}

// The header gives DOS the size of the header and the image only: the viewer behind
// them stays in the file, where the starter reads it.
void write_mz_header(std::vector<uint8_t>& file) {
  const size_t file_size = file.size();
  const size_t image_paragraphs = (file_size - kMzHeaderSize + 15) / 16;
  // Memory from the program prefix to the end of the viewer's segment, behind the document's.
  constexpr size_t kPrefixParagraphs = kProgramPrefixSize / 16;
  const size_t needed = image_paragraphs + kPrefixParagraphs;
  // DOS reserves this many paragraphs beyond the image. Once prefix and image reach
  // kDosProgramParagraphs nothing more is asked for, and the test keeps the unsigned subtraction
  // from wrapping.
  const size_t min_extra = needed < kDosProgramParagraphs ? kDosProgramParagraphs - needed : 0;
  file[0] = 'M';
  file[1] = 'Z';
  // Bytes used in the last 512-byte page, 0 when it is full, then the page count rounded up. A
  // file of 4115 bytes gives 19 and 9: 9 * 512 - (512 - 19) = 4115.
  put_word(file, 0x02, static_cast<uint16_t>(file_size % 512));
  put_word(file, 0x04, static_cast<uint16_t>((file_size + 511) / 512));
  put_word(file, 0x06, 0);
  put_word(file, 0x08, kMzHeaderSize / 16);
  put_word(file, 0x0A, static_cast<uint16_t>(min_extra));
  put_word(file, 0x0C, 0xFFFF);
  // SS here and CS at 0x16 lie 16 paragraphs below the load segment, where the 256-byte program
  // prefix starts, so IP 0x0100 lands on the image's first byte.
  put_word(file, 0x0E, 0xFFF0);
  put_word(file, 0x10, 0xFFFE);
  put_word(file, 0x12, 0);
  put_word(file, 0x14, 0x0100);
  put_word(file, 0x16, 0xFFF0);
  put_word(file, 0x18, kMzHeaderSize);
  put_word(file, 0x1A, 0);
}

void write_entry_jump(uint8_t* image) {
  image[kEntryJump] = 0xE9;
  // A near jump counts from the byte after its three-byte instruction.
  const uint16_t displacement = static_cast<uint16_t>(kViewerRegionAt - (kEntryJump + 3));
  image[kEntryJump + 1] = static_cast<uint8_t>(displacement & 0xFF);
  image[kEntryJump + 2] = static_cast<uint8_t>(displacement >> 8);
}

void write_param_block(uint8_t* image, size_t line_count, const DocumentParams& params) {
  if (params.clone_name.size() > kMaxCloneNameLength) {
    throw std::invalid_argument("clone_name holds at most 12 characters");
  }
  image[kLineCountAt] = static_cast<uint8_t>(line_count & 0xFF);
  image[kLineCountAt + 1] = static_cast<uint8_t>(line_count >> 8);
  const uint8_t attrs[] = {params.text_attr, params.status_attr, params.attr_a, params.marker_a,
                           params.attr_b,    params.marker_b,    params.attr_c, params.marker_c};
  for (size_t i = 0; i < sizeof attrs; ++i) image[kTextAttrAt + i] = attrs[i];
  for (size_t i = 0; i < kReservedSize; ++i) image[kReservedAt + i] = params.reserved[i];
  // No terminator is written: the buffer was zero-filled, so a shorter name already ends in 00h.
  for (size_t i = 0; i < params.clone_name.size(); ++i) {
    image[kCloneNameAt + i] = static_cast<uint8_t>(params.clone_name[i]);
  }
  uint8_t* help = image + kHelpTextAt;
  for (const std::string& line : params.help_lines) {
    for (size_t i = 0; i < kHelpLineWidth; ++i) {
      *help++ = i < line.size() ? static_cast<uint8_t>(line[i]) : ' ';
    }
    *help++ = '\r';
    *help++ = '\n';
  }
}

void write_records(uint8_t* image, const std::vector<std::string>& lines) {
  uint8_t* out = image + kFirstRecordAt;
  for (const std::string& line : lines) {
    *out++ = static_cast<uint8_t>(line.size());
    for (char c : line) *out++ = static_cast<uint8_t>(c);
  }
}

}  // namespace

std::vector<uint8_t> write_image(const std::vector<std::string>& lines,
                                 const DocumentParams& params) {
  check_lines(lines);
  std::vector<uint8_t> file(kMzHeaderSize + image_size_for(lines), 0);
  uint8_t* image = file.data() + kMzHeaderSize;
  write_param_block(image, lines.size(), params);
  write_entry_jump(image);
  put_starter(image);
  write_records(image, lines);
  write_mz_header(file);
  // A docwrap built without the DOS program writes images that only docwrap reads.
  if (dos_viewer().size == 0) return file;
  const std::vector<uint8_t> viewer = viewer_part(dos_viewer());
  // The insert may move the buffer, so image must not be used from here on.
  file.insert(file.end(), viewer.begin(), viewer.end());
  return file;
}

}  // namespace docwrap

/*
 * Builds a whole document image in memory: MZ header, parameters, help box, a small DOS stub, then
 * each line behind its length byte. write_image lays out a zeroed block up to the first record,
 * fills it at fixed offsets and appends the records; the header is written last, since its sizes
 * come from the finished file. Input that does not fit the format throws std::invalid_argument.
 */
#include <stdexcept>

#include "image/image_file.h"

namespace docwrap {

namespace {

constexpr size_t kHelpLineWidth = 39;

void put16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Run under DOS, the image prints this and ends with exit code 0.
const char kDosMessage[] = "This document needs the docwrap viewer.\r\n$";

// mov dx, message; mov ah, 09h; int 21h; mov ax, 4C00h; int 21h
std::vector<uint8_t> dos_stub() {
  constexpr uint16_t kCodeSize = 12;
  // The text follows the 12 code bytes, and DOS loads the image at 100h: 100h + 2BFh + 0Ch = 3CBh
  // goes into DX.
  uint16_t message = static_cast<uint16_t>(0x100 + kViewerRegionAt + kCodeSize);
  std::vector<uint8_t> code = {0xBA,
                               static_cast<uint8_t>(message & 0xFF),
                               static_cast<uint8_t>(message >> 8),
                               0xB4,
                               0x09,
                               0xCD,
                               0x21,
                               0xB8,
                               0x00,
                               0x4C,
                               0xCD,
                               0x21};
  // The '$' is copied because it ends the string for DOS function 09h; the closing zero is not
  // needed.
  for (const char* c = kDosMessage; *c != '\0'; ++c) code.push_back(static_cast<uint8_t>(*c));
  return code;
}

void write_mz_header(std::vector<uint8_t>& file) {
  size_t size = file.size();
  size_t image_size = size - kMzHeaderSize;
  // With the prefix's 10h paragraphs, image and extra make 1000h, or 64 KB. One empty line gives
  // an image of 4051 bytes, 254 paragraphs, so the extra is 4080 - 254 = 3826.
  size_t image_paragraphs = (image_size + 15) / 16;
  // Enough that the program's memory reaches the end of its 64 KB segment.
  uint16_t min_extra =
      image_paragraphs < 0xFF0 ? static_cast<uint16_t>(0xFF0 - image_paragraphs) : 0;
  file[0] = 'M';
  file[1] = 'Z';
  // Bytes used in the last 512-byte page, then the number of pages, rounded up: a file of 4115
  // bytes gives 19 and 9. A remainder of 0 means the last page is full.
  put16(file, 0x02, static_cast<uint16_t>(size % 512));
  put16(file, 0x04, static_cast<uint16_t>((size + 511) / 512));
  put16(file, 0x06, 0);
  put16(file, 0x08, 4);
  put16(file, 0x0A, min_extra);
  put16(file, 0x0C, 0xFFFF);
  // SS, like CS below, is relative to the load segment: FFF0h is -10h paragraphs, the program
  // prefix. Prefix, image and stack so share one segment, and IP 0100h is the image's first byte,
  // the entry jump.
  put16(file, 0x0E, 0xFFF0);
  put16(file, 0x10, 0xFFFE);
  put16(file, 0x12, 0);
  put16(file, 0x14, 0x0100);
  put16(file, 0x16, 0xFFF0);
  put16(file, 0x18, 0x0040);
  put16(file, 0x1A, 0);
}

}  // namespace

const std::array<std::string, 16>& default_help_lines() {
  static const std::array<std::string, 16> lines = {
      "\xDA\xC4\xC4\xC4\xC4\xC4\xC4 HELP SCREEN FOR DOCUMENT \xC4\xC4\xC4\xC4\xC4\xBF",
      "\xB3   Press ESC to Return to Document   \xB3",
      "\xC3" + std::string(37, '\xC4') + "\xB4",
      "\xB3 F1    :  Help       (This Screen )  \xB3",
      "\xB3 F2    :  Registration Information   \xB3",
      "\xB3 F3    :  Vendor Information         \xB3",
      "\xB3 F, F7 :  Find Word or Phrase        \xB3",
      "\xB3 R, F8 :  Repeat Find                \xB3",
      "\xB3 PgUp  :  Up a Screen                \xB3",
      "\xB3 PgDn  :  Down a Screen              \xB3",
      "\xB3 UpKey :  Up a Line                  \xB3",
      "\xB3 DnKey :  Down a Line                \xB3",
      "\xB3 Alt-H :  Hardcopy (print document)  \xB3",
      "\xB3 (0-9) :  Go to page #               \xB3",
      "\xB3 ESC   :  Exit to DOS                \xB3",
      "\xC0" + std::string(37, '\xC4') + "\xD9",
  };
  return lines;
}

DocumentParams::DocumentParams() : help_lines(default_help_lines()) {}

std::vector<uint8_t> write_image(const std::vector<std::string>& lines,
                                 const DocumentParams& params) {
  if (lines.empty() || lines.size() > kMaxLineCount) {
    throw std::invalid_argument("a document image holds 1 to 32767 lines");
  }
  // One of the 14 bytes stays free for the 00h that ends the name; the zeroed block supplies it.
  if (params.clone_name.size() >= kCloneNameSize) {
    throw std::invalid_argument("clone name longer than 13 characters");
  }
  std::vector<uint8_t> file(kMzHeaderSize + kFirstRecordAt, 0);
  // Points into file's buffer, which appending records may reallocate, so every write through it
  // comes before the record loop.
  uint8_t* image = file.data() + kMzHeaderSize;

  // A near jump counts from behind its own three bytes: 2BFh - 3 = 2BCh.
  uint16_t jump = static_cast<uint16_t>(kViewerRegionAt - 3);
  image[kEntryJump] = 0xE9;
  image[kEntryJump + 1] = static_cast<uint8_t>(jump & 0xFF);
  image[kEntryJump + 2] = static_cast<uint8_t>(jump >> 8);

  put16(file, kMzHeaderSize + kLineCountAt, static_cast<uint16_t>(lines.size()));
  image[kTextAttrAt] = params.text_attr;
  image[kStatusAttrAt] = params.status_attr;
  image[kAttrAAt] = params.attr_a;
  image[kMarkerAAt] = params.marker_a;
  image[kAttrBAt] = params.attr_b;
  image[kMarkerBAt] = params.marker_b;
  image[kAttrCAt] = params.attr_c;
  image[kMarkerCAt] = params.marker_c;
  for (size_t i = 0; i < params.clone_name.size(); ++i) {
    image[kCloneNameAt + i] = static_cast<uint8_t>(params.clone_name[i]);
  }
  uint8_t* help = image + kHelpTextAt;
  for (const std::string& line : params.help_lines) {
    // Cut or padded to 39 bytes, 16 lines with CR LF take 656 bytes and end exactly at 2BFh, where
    // the stub begins.
    std::string padded = line.substr(0, kHelpLineWidth);
    padded.resize(kHelpLineWidth, ' ');
    for (char c : padded) *help++ = static_cast<uint8_t>(c);
    *help++ = 0x0D;
    *help++ = 0x0A;
  }
  std::vector<uint8_t> stub = dos_stub();
  std::copy(stub.begin(), stub.end(), image + kViewerRegionAt);

  for (const std::string& line : lines) {
    if (line.size() > 255) throw std::invalid_argument("a line holds at most 255 bytes");
    file.push_back(static_cast<uint8_t>(line.size()));
    file.insert(file.end(), line.begin(), line.end());
  }
  write_mz_header(file);
  return file;
}

}  // namespace docwrap

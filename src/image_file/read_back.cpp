// An image read back as write_image takes it: what build --like, text and info start from.
#include "image_file/image_file.h"

namespace docwrap {

// Overwrites each default that DocumentParams starts with, so the result depends on the image
// alone.
DocumentParams params_of(const DocImage& image) {
  DocumentParams params;
  params.text_attr = image.text_attr();
  params.status_attr = image.status_attr();
  params.attr_a = image.attr_a();
  params.marker_a = image.marker_a();
  params.attr_b = image.attr_b();
  params.marker_b = image.marker_b();
  params.attr_c = image.attr_c();
  params.marker_c = image.marker_c();
  for (DocPos i = 0; i < kReservedSize; ++i) params.reserved[i] = image.byte(kReservedAt + i);
  // The constructor's default name would otherwise stay in front of the appended characters.
  params.clone_name.clear();
  const CloneNameField name = image.clone_name();
  // The size bound ends the loop when the field holds no 00h.
  for (uint16_t i = 0; i < kCloneNameSize && name.bytes[i] != 0; ++i) {
    params.clone_name += static_cast<char>(name.bytes[i]);
  }
  DocPos pos = kHelpTextAt;
  for (std::string& line : params.help_lines) {
    line.clear();
    for (DocPos i = 0; i < kHelpLineWidth; ++i) line += static_cast<char>(image.byte(pos + i));
    pos += kHelpLineWidth + 2;  // CR LF
  }
  return params;
}

// Walks the records in order, since each one's position follows from the length before it. Lengths
// are not checked here, so the image must already have passed the loader's record check.
std::vector<std::string> lines_of(const DocImage& image) {
  std::vector<std::string> lines;
  DocPos pos = image.seek_line(0);
  for (uint16_t line = 0; line < image.line_count(); ++line) {
    const LineRecord record = image.read_record(pos);
    // Added before its bytes are read, so an empty record still yields an empty line.
    std::string& bytes = lines.emplace_back();
    for (uint16_t i = 0; i < record.length; ++i) {
      bytes += static_cast<char>(image.byte(record.text + i));
    }
    pos = record.next();
  }
  return lines;
}

}  // namespace docwrap

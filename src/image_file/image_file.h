// Document-image files on the host: checking and loading a file in the MZ
// layout, and writing one from lines and ParamBlock values.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/doc_image.h"
#include "image_file/dos_program.h"
#include "image_file/image_bytes.h"
#include "pc/pc.h"

namespace docwrap {

// The largest valid file: 7FFFh records of 256 bytes behind the viewer region, then
// the DOS viewer and its trailer.
inline constexpr size_t kMaxImageFileSize = kMzHeaderSize + kFirstRecordAt +
                                            size_t{kMaxLineCount} * 256 + kMaxDosViewerSize +
                                            kViewerTrailerSize;

// The image behind the MZ header, checked so that the viewer may trust it.
struct LoadedImage {
  ImageBytes image;
  DocImage view() const { return DocImage(image.data(), static_cast<DocPos>(image.size())); }
};

struct LoadResult {
  bool ok = false;
  LoadedImage loaded;
  // The first thing wrong, without the file name, e.g. "line 412 runs past the end of the
  // file". Line numbers here count from 1, as a reader does: line 412 is the 412th record.
  std::string error;
};

// Checks the MZ signature, the header size (4 paragraphs), line_count 1..7FFFh,
// and that exactly line_count records from 0FD2h end at the image's last byte. The
// image ends at the end of the file, or where a marked DOS viewer begins.
// Files larger than 7FFFh records of 256 bytes behind 0FD2h and the header are refused.
// The image is a copy of the bytes, in pages of its own.
LoadResult load_image(std::span<const uint8_t> file_bytes);
// The same for a file in two parts: its first kMzHeaderSize bytes (all of a shorter
// file) and the rest, read or mapped, which becomes the image without being moved.
LoadResult load_image(const uint8_t* header, size_t header_size, ImageBytes rest);

// The two areas of the ParamBlock the viewer never reads (000Dh and 000Fh), as one.
inline constexpr DocPos kReservedAt = 0x000D;
inline constexpr DocPos kReservedSize = 18;

// The help box's lines as stored: CP437, each padded or cut to kHelpLineWidth bytes.
using HelpLines = std::array<std::string, kHelpLines>;

// ParamBlock values. By default: white text on blue, a white-on-red status line,
// yellow, cyan and grey-box passages marked by E0h, E1h and E2h.
struct DocumentParams {
  uint8_t text_attr = 0x1F;
  uint8_t status_attr = 0x4F;
  uint8_t attr_a = 0x1E;
  uint8_t marker_a = 0xE0;
  uint8_t attr_b = 0x1B;
  uint8_t marker_b = 0xE1;
  uint8_t attr_c = 0x71;
  uint8_t marker_c = 0xE2;
  std::string clone_name = "DOCWRAP.TXT";
  HelpLines help_lines;
  std::array<uint8_t, kReservedSize> reserved = {};  // kept as found, so a copy is exact
  DocumentParams();
};

// The ParamBlock of an image as write_image takes it back: every setting, the
// help lines and the reserved bytes. clone_name is the field up to its first 00h.
DocumentParams params_of(const DocImage& image);
// The records of an image as write_image takes them back: each line's bytes.
std::vector<std::string> lines_of(const DocImage& image);

// docwrap's help box, the default of a built document.
const HelpLines& default_help_lines();
// The help box that documents made in the original format carry.
const HelpLines& original_help_lines();

// A complete file and DOS program: MZ header computed from the image's size, entry
// jump, ParamBlock, the starter in the viewer region up to 0FD2h, one record per
// line (each at most 255 bytes), then the DOS viewer and its trailer.
// No lines, more than 7FFFh, a longer line or a clone_name over 12 characters
// throw std::invalid_argument: callers check these limits first.
std::vector<uint8_t> write_image(const std::vector<std::string>& lines,
                                 const DocumentParams& params = DocumentParams());

}  // namespace docwrap

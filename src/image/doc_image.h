// A read-only view over the bytes of a document image: the ParamBlock fields and
// the two ways to a line, seek_line and read_record. Every read of the document
// goes through the ByteReader of the build (byte, copy_span, first_of): each build puts
// its own reader's folder on the include path (image/in_memory, the DOS viewer's
// dos/in_segment, the unit tests' fixtures/watched).
#pragma once

#include <byte_reader.h>

#include <cstdint>

#include "image/doc_pos.h"

namespace docwrap {

// Image offsets of the layout.
inline constexpr DocPos kEntryJump = 0x0000;
inline constexpr DocPos kLineCountAt = 0x0003;
inline constexpr DocPos kTextAttrAt = 0x0005;
inline constexpr DocPos kStatusAttrAt = 0x0006;
inline constexpr DocPos kAttrAAt = 0x0007;
inline constexpr DocPos kMarkerAAt = 0x0008;
inline constexpr DocPos kAttrBAt = 0x0009;
inline constexpr DocPos kMarkerBAt = 0x000A;
inline constexpr DocPos kAttrCAt = 0x000B;
inline constexpr DocPos kMarkerCAt = 0x000C;
inline constexpr DocPos kCloneNameAt = 0x001F;
inline constexpr uint16_t kCloneNameSize = 14;
inline constexpr DocPos kHelpTextAt = 0x002F;
// The help box: 16 lines of 39 characters, each ended by CR LF.
inline constexpr uint16_t kHelpLines = 16;
inline constexpr uint16_t kHelpLineWidth = 39;
inline constexpr uint16_t kHelpTextSize = kHelpLines * (kHelpLineWidth + 2);
inline constexpr DocPos kViewerRegionAt = 0x02BF;
inline constexpr DocPos kFirstRecordAt = 0x0FD2;
// Line numbers compare as signed 16-bit values, so a document has fewer than 8000h lines.
inline constexpr uint16_t kMaxLineCount = 0x7FFF;
inline constexpr uint16_t kMaxRecordLength = 255;  // the length byte's range

// A TAB in a line is always this many blanks, never a tab stop.
inline constexpr uint8_t kTab = 0x09;
inline constexpr uint16_t kTabWidth = 8;
// The marks F2 and F3 jump to; each shows as a blank cell.
inline constexpr uint8_t kF2Mark = 0x00;
inline constexpr uint8_t kF3Mark = 0xFF;

// The clone_name field copied out of the image: a name ended by 00h, if the document
// holds a sound one (is_plain_file_name judges it).
struct CloneNameField {
  uint8_t bytes[kCloneNameSize];
};

// A record's length and the position of its first text byte.
struct LineRecord {
  uint16_t length;
  DocPos text;
  // The next record begins right behind the text: the one step of every walk.
  DocPos next() const { return text + length; }
};

// byte(pos), the one read of the document's bytes, copy_span and first_of come from the
// ByteReader.
class DocImage : public ByteReader {
 public:
  DocImage(const uint8_t* bytes, DocPos size) : ByteReader(bytes), size_(size) {}

  DocPos size() const { return size_; }

  uint16_t line_count() const { return word(kLineCountAt); }
  uint8_t text_attr() const { return byte(kTextAttrAt); }
  uint8_t status_attr() const { return byte(kStatusAttrAt); }
  uint8_t attr_a() const { return byte(kAttrAAt); }
  uint8_t marker_a() const { return byte(kMarkerAAt); }
  uint8_t attr_b() const { return byte(kAttrBAt); }
  uint8_t marker_b() const { return byte(kMarkerBAt); }
  uint8_t attr_c() const { return byte(kAttrCAt); }
  uint8_t marker_c() const { return byte(kMarkerCAt); }
  CloneNameField clone_name() const;
  // A marker byte or an F2/F3 mark: a byte that is never a character of this document.
  bool is_mark(uint8_t b) const {
    return b == kF2Mark || b == kF3Mark || b == marker_a() || b == marker_b() || b == marker_c();
  }

  // Walks from the first record, one length byte per record passed: no index.
  DocPos seek_line(uint16_t line) const;
  LineRecord read_record(DocPos pos) const;

 private:
  uint16_t word(DocPos pos) const {
    return static_cast<uint16_t>(byte(pos) | (byte(pos + 1) << 8));
  }

  DocPos size_;
};

// Inline: the loader's check of every record and each walk take one step a record.
inline LineRecord DocImage::read_record(DocPos pos) const {
  return LineRecord{byte(pos), pos + 1};
}

}  // namespace docwrap

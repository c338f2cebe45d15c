// A read-only view over the bytes of a document image: the ParamBlock fields and
// the two ways to a line, seek_line and read_record. Every read of the document
// goes through byte(), so that a DOS build can keep the records elsewhere.
#pragma once

#include <cstdint>

#include "image/first_of.h"
#include "image/span_end.h"

namespace docwrap {

// An image offset. 32 bits: a host document may outgrow the 64 KB segment.
using DocPos = uint32_t;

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
// DOS loads image offset x at offset x + 100h of the segment, behind the program prefix.
inline constexpr DocPos kLoadOffset = 0x0100;
// Line numbers compare as signed 16-bit values, so a document has fewer than 8000h lines.
inline constexpr uint16_t kMaxLineCount = 0x7FFF;
inline constexpr uint16_t kMaxRecordLength = 255;  // the length byte's range

// A TAB in a line is always this many blanks, never a tab stop.
inline constexpr uint8_t kTab = 0x09;
inline constexpr uint16_t kTabWidth = 8;
// The marks F2 and F3 jump to; each shows as a blank cell.
inline constexpr uint8_t kF2Mark = 0x00;
inline constexpr uint8_t kF3Mark = 0xFF;

#ifdef DOCWRAP_READ_WATCH
// Test builds only: told of every byte read, so a test sees which lines a search examined.
class ReadWatch {
 public:
  virtual void byte_read(DocPos pos) = 0;

 protected:
  ~ReadWatch() = default;
};
#endif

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

class DocImage {
 public:
  DocImage(const uint8_t* bytes, DocPos size) : bytes_(bytes), size_(size) {}

  // The one read of the document's bytes.
  uint8_t byte(DocPos pos) const;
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
  // The first position from at, before stop, whose byte is not one of the span
  // bytes from lowest on; stop if there is none.
  DocPos span_end(DocPos at, DocPos stop, uint8_t lowest, uint8_t span) const;
  // The first position from at, before stop, whose byte is a or b; stop if there is none.
  DocPos first_of(DocPos at, DocPos stop, uint8_t a, uint8_t b) const;

#ifdef DOCWRAP_READ_WATCH
  void set_watch(ReadWatch* watch) {
    watch_ = watch;
  }
#endif

 private:
  uint16_t word(DocPos pos) const {
    return static_cast<uint16_t>(byte(pos) | (byte(pos + 1) << 8));
  }

  const uint8_t* bytes_;
  DocPos size_;
#ifdef DOCWRAP_READ_WATCH
  ReadWatch* watch_ = nullptr;
#endif
};

inline uint8_t DocImage::byte(DocPos pos) const {
#ifdef DOCWRAP_READ_WATCH
  if (watch_ != nullptr) watch_->byte_read(pos);
#endif
#ifdef DOCWRAP_DOS
  // The DOS viewer runs in a segment of its own; the starter left the document's in FS.
  uint8_t value;
  asm("movb %%fs:(%k1), %0" : "=q"(value) : "r"(pos + kLoadOffset));
  return value;
#else
  return bytes_[pos];
#endif
}

inline DocPos DocImage::first_of(DocPos at, DocPos stop, uint8_t a, uint8_t b) const {
#if !defined(DOCWRAP_DOS) && !defined(DOCWRAP_READ_WATCH)
  at = first_of_by_words(bytes_, at, stop, a, b);
#endif
  for (; at < stop; ++at) {
    const uint8_t value = byte(at);
    if (value == a || value == b) break;
  }
  return at;
}

inline DocPos DocImage::span_end(DocPos at, DocPos stop, uint8_t lowest, uint8_t span) const {
#if !defined(DOCWRAP_DOS) && !defined(DOCWRAP_READ_WATCH)
  at = span_end_by_words(bytes_, at, stop, lowest, span);
#endif
  while (at < stop && static_cast<uint8_t>(byte(at) - lowest) < span) ++at;
  return at;
}

// Inline: the loader's check of every record and each walk take one step a record.
inline LineRecord DocImage::read_record(DocPos pos) const {
  return LineRecord{byte(pos), pos + 1};
}

}  // namespace docwrap

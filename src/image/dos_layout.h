// The DOS program around a document image, said once for C++ and, through the
// preprocessor, for the starter (dos/starter.S) and the viewer's linker script
// (dos/viewer.ld.S), which see only the macros.
//
// A program file: the MZ header, the image DOS loads behind the 256-byte program
// prefix, then bytes DOS does not load: the DOS viewer and its trailer,
//   0  u16  size of the viewer in bytes
//   2  u16  sum of its bytes, mod 10000h
//   4  u16  sum of the running sums after each byte, mod 10000h
//   6  10   the mark "DWVIEWER01"
// The starter reads the viewer into the segment behind the document's 64 KB.
#pragma once

#define DOS_MZ_HEADER_SIZE 64
// DOS loads the image behind the program prefix.
#define DOS_PREFIX_SIZE 0x100
// In the image (doc_image.h): the line count's word, the starter's region, the first record.
#define DOS_IMAGE_LINE_COUNT_AT 0x0003
#define DOS_IMAGE_VIEWER_REGION_AT 0x02BF
#define DOS_IMAGE_FIRST_RECORD_AT 0x0FD2
// The image and the prefix share one segment with the stack, which keeps 1 KB.
#define DOS_MAX_SEGMENT_IMAGE 0xFB00
// Paragraphs from the prefix to the viewer's segment, and to the end of the program's memory.
#define DOS_VIEWER_SEGMENT_PARAGRAPHS 0x1000
#define DOS_PROGRAM_PARAGRAPHS 0x2000
// The viewer's bss and stack take the rest of its segment.
#define DOS_MAX_VIEWER_SIZE 0xC000
#define DOS_TRAILER_SIZE 16
#define DOS_TRAILER_MARK_AT 6
#define DOS_TRAILER_MARK "DWVIEWER01"

#ifndef __ASSEMBLER__
#include <cstddef>
#include <cstdint>

#include "image/doc_image.h"
#include "pc/pc.h"

namespace docwrap {

inline constexpr size_t kMzHeaderSize = DOS_MZ_HEADER_SIZE;
static_assert(DOS_PREFIX_SIZE == kProgramPrefixSize);
static_assert(DOS_IMAGE_LINE_COUNT_AT == kLineCountAt &&
              DOS_IMAGE_VIEWER_REGION_AT == kViewerRegionAt &&
              DOS_IMAGE_FIRST_RECORD_AT == kFirstRecordAt);
inline constexpr uint32_t kStackRoom = 1024;
inline constexpr uint32_t kMaxSegmentImage = DOS_MAX_SEGMENT_IMAGE;
static_assert(kMaxSegmentImage == kSegmentImageBytes - kStackRoom);
inline constexpr uint32_t kDosProgramParagraphs = DOS_PROGRAM_PARAGRAPHS;
static_assert(DOS_VIEWER_SEGMENT_PARAGRAPHS * 16 == kSegmentBytes);
inline constexpr size_t kMaxDosViewerSize = DOS_MAX_VIEWER_SIZE;
inline constexpr size_t kViewerTrailerSize = DOS_TRAILER_SIZE;
inline constexpr size_t kViewerTrailerMarkAt = DOS_TRAILER_MARK_AT;
inline constexpr char kViewerTrailerMagic[] = DOS_TRAILER_MARK;
static_assert(kViewerTrailerMarkAt + sizeof kViewerTrailerMagic - 1 == kViewerTrailerSize);

}  // namespace docwrap
#endif

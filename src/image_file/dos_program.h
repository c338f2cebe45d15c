// The DOS program in every document image docwrap writes: the starter in the
// viewer region, and the DOS viewer behind the image, in bytes DOS does not load
// (past the size the MZ header gives), ended by a marked trailer:
//   0  u16  size of the viewer in bytes
//   2  u16  sum of its bytes, mod 10000h
//   4  u16  sum of the running sums after each byte, mod 10000h
//   6  10   "DWVIEWER01"
// src/dos/starter.s reads the same layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace docwrap {

// Built from src/dos/ into docwrap by cmake/dos.cmake.
extern const uint8_t kDosStarter[];
extern const size_t kDosStarterSize;
extern const uint8_t kDosViewer[];
extern const size_t kDosViewerSize;

inline constexpr size_t kViewerTrailerSize = 16;
inline constexpr char kViewerTrailerMagic[] = "DWVIEWER01";
// The viewer's segment keeps the rest of its 64 KB for its data and stack.
inline constexpr size_t kMaxDosViewerSize = 0xC000;
// The program's memory from its prefix: the document's 64 KB segment, then the viewer's.
inline constexpr uint32_t kDosProgramParagraphs = 0x2000;

struct ViewerBytes {
  const uint8_t* data;
  size_t size;
};
inline ViewerBytes dos_viewer() {
  return ViewerBytes{kDosViewer, kDosViewerSize};
}

// The starter into an image's viewer region, the rest of the region 00h.
void put_starter(uint8_t* image);

// The viewer and its trailer, to follow the image.
std::vector<uint8_t> viewer_part(ViewerBytes viewer);

// How many bytes at the end of file are a viewer and its trailer: 0 when the file
// does not end in the trailer or its size cannot be right.
size_t viewer_part_size(const std::vector<uint8_t>& file);

}  // namespace docwrap

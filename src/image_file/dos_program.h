// The DOS program in every document image docwrap writes: the starter in the
// viewer region, and the DOS viewer behind the image, in bytes DOS does not load
// (past the size the MZ header gives), ended by a marked trailer (image/dos_layout.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "image/dos_layout.h"

namespace docwrap {

// Built from src/dos/ into docwrap by cmake/dos.cmake.
extern const uint8_t kDosStarter[];
extern const size_t kDosStarterSize;
extern const uint8_t kDosViewer[];
extern const size_t kDosViewerSize;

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
size_t viewer_part_size(std::span<const uint8_t> file);

}  // namespace docwrap

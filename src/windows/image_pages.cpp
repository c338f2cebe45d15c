// ImageBytes' pages on Windows, from VirtualAlloc. The program reads its image
// rather than mapping it.
#include <windows.h>

#include "image_file/image_bytes.h"

namespace docwrap {

void* ImageBytes::get_pages(size_t size) {
  return VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void ImageBytes::free_pages(void* pages, size_t) {
  VirtualFree(pages, 0, MEM_RELEASE);
}

std::optional<ImageBytes> ImageBytes::map(int, uint64_t, size_t) {
  return std::nullopt;
}

}  // namespace docwrap

// ImageBytes' pages on a POSIX system: anonymous memory, or a file mapped.
#include <sys/mman.h>
#include <unistd.h>

#include "image_file/image_bytes.h"

namespace docwrap {

void* ImageBytes::get_pages(size_t size) {
  // Populated at once: one call instead of a fault for every page the read fills.
  void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void ImageBytes::free_pages(void* pages, size_t size) {
  munmap(pages, size);
}

std::optional<ImageBytes> ImageBytes::map(int fd, uint64_t offset, size_t size) {
  ImageBytes bytes;
  if (size == 0) return bytes;
  const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  const uint64_t lead = offset % page;  // a mapping starts on a page
  void* pages =
      mmap(nullptr, size + lead, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(offset - lead));
  if (pages == MAP_FAILED) return std::nullopt;
  bytes.pages_ = pages;
  bytes.pages_size_ = size + lead;
  bytes.data_ = static_cast<uint8_t*>(pages) + lead;
  bytes.size_ = size;
  return bytes;
}

}  // namespace docwrap

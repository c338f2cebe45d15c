/*
 * Keeps one mmap region and a window of bytes inside it, and gives the region back through munmap.
 * pages_ and pages_size_ hold what munmap needs, while data_ and size_ hold what callers see, so
 * the two pairs can differ. Moving hands over all four and leaves the source empty, so one holder
 * owns a region at a time.
 */
#include "image_file/image_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <utility>

namespace docwrap {

ImageBytes::ImageBytes(ImageBytes&& other) noexcept
    : pages_(std::exchange(other.pages_, nullptr)),
      pages_size_(std::exchange(other.pages_size_, 0)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

ImageBytes& ImageBytes::operator=(ImageBytes&& other) noexcept {
  if (this != &other) {
    // Unmaps the old region before its only pointer is overwritten.
    release();
    pages_ = std::exchange(other.pages_, nullptr);
    pages_size_ = std::exchange(other.pages_size_, 0);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

ImageBytes::~ImageBytes() {
  release();
}

void ImageBytes::release() {
  if (pages_ != nullptr) munmap(pages_, pages_size_);
  pages_ = nullptr;
  pages_size_ = 0;
  data_ = nullptr;
  size_ = 0;
}

std::optional<ImageBytes> ImageBytes::allocate(size_t size) {
  ImageBytes bytes;
  // mmap rejects a length of zero, so an empty request succeeds with null data instead of giving
  // nullopt.
  if (size == 0) return bytes;
  // Populated at once: one call instead of a fault for every page the read fills.
  void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (pages == MAP_FAILED) return std::nullopt;
  bytes.pages_ = pages;
  bytes.pages_size_ = size;
  bytes.data_ = static_cast<uint8_t*>(pages);
  bytes.size_ = size;
  return bytes;
}

ImageBytes ImageBytes::copy_of(std::span<const uint8_t> source) {
  std::optional<ImageBytes> bytes = allocate(source.size());
  if (!bytes) throw std::bad_alloc();
  if (!source.empty()) std::memcpy(bytes->data(), source.data(), source.size());
  return std::move(*bytes);
}

std::optional<ImageBytes> ImageBytes::map(int fd, uint64_t offset, size_t size) {
  ImageBytes bytes;
  if (size == 0) return bytes;
  const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, offset 5000 gives lead 904: the mapping starts at 4096 and data_ points
  // 904 bytes into it.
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

void ImageBytes::shorten(size_t size) {
  // A larger size is ignored, and pages_size_ stays, so release still unmaps everything.
  if (size < size_) size_ = size;
}

}  // namespace docwrap

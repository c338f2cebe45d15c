/*
 * Holds one page mapping and the span of image bytes inside it. Both moves empty their source, so
 * one holder at a time gives the pages back, and release() leaves an empty object on which a
 * second release does nothing. A zero size yields an empty holder without asking the system for
 * pages.
 */
#include "image_file/image_bytes.h"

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
  // Frees by the mapping's own start and size: data_ may begin inside the first page and shorten()
  // may have cut size_.
  if (pages_ != nullptr) free_pages(pages_, pages_size_);
  pages_ = nullptr;
  pages_size_ = 0;
  data_ = nullptr;
  size_ = 0;
}

std::optional<ImageBytes> ImageBytes::allocate(size_t size) {
  ImageBytes bytes;
  if (size == 0) return bytes;
  void* pages = get_pages(size);
  if (pages == nullptr) return std::nullopt;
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

void ImageBytes::shorten(size_t size) {
  if (size < size_) size_ = size;
}

}  // namespace docwrap

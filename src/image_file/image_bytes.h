// The bytes of a document image in pages of their own, outside the heap: read
// into anonymous memory, or a part of a file mapped. Released with the holder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace docwrap {

class ImageBytes {
 public:
  ImageBytes() = default;
  ImageBytes(ImageBytes&& other) noexcept;
  ImageBytes& operator=(ImageBytes&& other) noexcept;
  ImageBytes(const ImageBytes&) = delete;
  ImageBytes& operator=(const ImageBytes&) = delete;
  ~ImageBytes();

  // size bytes of zeroed memory to read into; nullopt when the system has none to give.
  static std::optional<ImageBytes> allocate(size_t size);
  // Throws std::bad_alloc as a vector would.
  static ImageBytes copy_of(std::span<const uint8_t> bytes);
  // size bytes from offset of fd, mapped read-only: only for a file that nobody can
  // cut or change while it is mapped. nullopt when the file cannot be mapped.
  static std::optional<ImageBytes> map(int fd, uint64_t offset, size_t size);

  uint8_t* data() { return data_; }  // writable when allocated, not mapped
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  std::span<const uint8_t> bytes() const { return {data_, size_}; }
  // Keeps the first size bytes only; the pages stay held until release.
  void shorten(size_t size);

 private:
  void release();
  // The system's half (image_pages.cpp for each system): pages got and given back.
  static void* get_pages(size_t size);
  static void free_pages(void* pages, size_t size);

  void* pages_ = nullptr;  // the whole mapping, page aligned
  size_t pages_size_ = 0;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace docwrap

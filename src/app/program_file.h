// Self-displaying program files: the viewer program, a complete
// document-image file behind it, and a trailer at the very end that points at
// the image. Also loading a document from either kind of file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image_file/image_file.h"

namespace docwrap {

// Image offset (u64 LE), image size (u64 LE), then the 16-byte magic.
inline constexpr size_t kTrailerSize = 32;
inline constexpr char kTrailerMagic[] = "docwrap-image-01";
// A program's first bytes, enough for any viewer's executable header (app/target.h).
inline constexpr size_t kProgramHeadSize = 512;

std::vector<uint8_t> append_document(const std::vector<uint8_t>& program,
                                     const std::vector<uint8_t>& image_file);

struct Trailer {
  enum State { absent, found, corrupt } state = absent;
  uint64_t image_offset = 0;
  uint64_t image_size = 0;
  std::string error;  // corrupt: what is wrong, e.g. "its trailer points outside the file ..."
};

// tail holds the file's last kTrailerSize bytes (all of it when shorter).
Trailer read_trailer(const uint8_t* tail, size_t tail_size, uint64_t file_size);
Trailer read_trailer(const std::vector<uint8_t>& file);

struct DocumentFile {
  LoadResult load;  // load.error names the file
  bool is_program = false;
  uint64_t file_size = 0;
  uint64_t image_offset = 0;  // where the image file starts inside a program
  // A program's first kProgramHeadSize bytes (fewer in a shorter file), which tell
  // its target; not read for the running program's own file.
  std::vector<uint8_t> head;
};

// How a program's image reaches memory: read, or mapped from the running program's
// own file, which the kernel keeps anyone from writing or cutting while it runs.
// Mapping is as safe as running at all: the checking code comes from the same file.
enum class ImageAccess { read, map_own_program };

// A document-image file or a self-displaying program, checked as the loader checks.
DocumentFile load_document_file(const std::string& path);
// The same, naming the file in messages as name.
DocumentFile load_document_file(const std::string& path, const std::string& name,
                                ImageAccess access);
DocumentFile load_document_bytes(const std::vector<uint8_t>& file, const std::string& name);

}  // namespace docwrap

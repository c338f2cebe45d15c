// Loading a document from a document-image file or from a self-displaying
// program (image_file/program_trailer.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image_file/image_file.h"
#include "image_file/program_trailer.h"

namespace docwrap {

// A program's first bytes, enough for any viewer's executable header (app/target.h).
inline constexpr size_t kProgramHeadSize = 512;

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

// The Windows viewer's own file (GetModuleFileNameW) and the document appended
// to it: the trailer read first, then only the image behind it.
#pragma once

#include <string>

#include "image_file/image_file.h"
#include "image_file/program_trailer.h"

namespace docwrap {

struct OwnDocument {
  Trailer::State state = Trailer::absent;
  LoadResult load;  // found: the checked image; corrupt: load.error names the program
};

OwnDocument find_own_document();

// The document appended to the program file at path, as find_own_document reads it.
OwnDocument read_program_document(const std::wstring& path);

}  // namespace docwrap

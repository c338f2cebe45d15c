// A self-displaying program is the viewer program with a document appended: at
// start-up it reads its own trailer and then only the image behind it.
#pragma once

#include <optional>
#include <string>

#include "app/program_file.h"

namespace docwrap {

struct OwnDocument {
  Trailer::State state = Trailer::absent;
  DocumentFile doc;  // when found: the checked image, or load.error naming the program
};

// Reads only the trailer unless there is one; a missing /proc/self/exe counts as none.
OwnDocument find_own_document();

// When this executable carries a document, shows it with the whole command line
// as its command tail and does not return; a document that cannot be shown gives
// a one-line error on stderr and exit status 2. Without a document: nullopt.
std::optional<int> run_as_document(int argc, char** argv);

}  // namespace docwrap

// The permission bits of a file docwrap writes: the same rule for build, text and
// Clone, whose old file is replaced or moved aside.
#pragma once

#include <sys/stat.h>

namespace docwrap {

// An existing file's (old) permission bits, or for a new file (old == nullptr)
// those the umask allows; a program also gets the execute bits where it has read
// bits. Set-id and sticky bits are never carried over.
mode_t output_file_mode(const struct stat* old, bool program);

}  // namespace docwrap

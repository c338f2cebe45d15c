/*
 * Computes a mode from its arguments and the process umask, touching no file.
 */
#include "terminal/file_mode.h"

namespace docwrap {

namespace {

mode_t current_umask() {
  // Reading the umask means setting it, so the next call restores it.
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

mode_t output_file_mode(const struct stat* old, bool program) {
  mode_t mode = old ? old->st_mode & 0777 : 0666 & ~current_umask();
  // Read bits shifted onto execute bits: 0640 becomes 0750.
  if (program) mode |= (mode & 0444) >> 2;
  return mode;
}

}  // namespace docwrap

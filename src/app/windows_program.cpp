#include "app/windows_program.h"

#include <cstddef>

#include "app/program_file.h"

namespace docwrap {

// cmake/windows.cmake: the viewer's bytes, or a single 0 byte and a size of 0.
extern const uint8_t kWindowsViewer[];
extern const size_t kWindowsViewerSize;

std::span<const uint8_t> windows_viewer_program() {
  return {kWindowsViewer, kWindowsViewerSize};
}

std::vector<uint8_t> windows_document(const std::vector<uint8_t>& image_file) {
  const std::span<const uint8_t> viewer = windows_viewer_program();
  if (viewer.empty()) return {};
  return append_document(std::vector<uint8_t>(viewer.begin(), viewer.end()), image_file);
}

}  // namespace docwrap

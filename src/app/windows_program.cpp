/*
 * Hands out the embedded Windows viewer and recognises 64-bit Windows programs by their headers.
 */
#include "app/windows_program.h"

#include <cstddef>

namespace docwrap {

// cmake/windows.cmake: the viewer's bytes, or a single 0 byte and a size of 0.
extern const uint8_t kWindowsViewer[];
extern const size_t kWindowsViewerSize;

std::span<const uint8_t> windows_viewer_program() {
  return {kWindowsViewer, kWindowsViewerSize};
}

bool is_windows_program(std::span<const uint8_t> head) {
  constexpr size_t kPeOffsetAt = 0x3C;
  constexpr uint16_t kMachineX86_64 = 0x8664;
  // The size test comes first: the offset field ends at byte 40h, and a shorter head is refused
  // unread.
  if (head.size() < kPeOffsetAt + 4 || head[0] != 'M' || head[1] != 'Z') return false;
  // Little-endian: bytes 80 00 00 00 give 80h. The top byte is widened first so its shift cannot
  // overflow an int.
  const size_t pe = head[kPeOffsetAt] | head[kPeOffsetAt + 1] << 8 | head[kPeOffsetAt + 2] << 16 |
                    size_t{head[kPeOffsetAt + 3]} << 24;
  // Comparing pe first keeps the subtraction from wrapping; six bytes cover signature and machine.
  if (pe > head.size() || head.size() - pe < 6) return false;
  return head[pe] == 'P' && head[pe + 1] == 'E' && head[pe + 2] == 0 && head[pe + 3] == 0 &&
         (head[pe + 4] | head[pe + 5] << 8) == kMachineX86_64;
}

}  // namespace docwrap

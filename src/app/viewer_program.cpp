#include "app/viewer_program.h"

// The assembler reads the viewer executable in whole (DOCWRAP_VIEWER_PATH, set by the build).
asm(".section .rodata\n"
    ".balign 16\n"
    "docwrap_viewer_program_start:\n"
    ".incbin \"" DOCWRAP_VIEWER_PATH
    "\"\n"
    "docwrap_viewer_program_end:\n"
    ".previous\n");

extern "C" const uint8_t docwrap_viewer_program_start[];
extern "C" const uint8_t docwrap_viewer_program_end[];

namespace docwrap {

std::span<const uint8_t> viewer_program() {
  return {docwrap_viewer_program_start, docwrap_viewer_program_end};
}

}  // namespace docwrap

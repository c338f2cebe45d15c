#include "app/viewer_program.h"

// The assembler reads a viewer executable in whole; the build gives its path as
// DOCWRAP_<TARGET>_VIEWER. The labels are hidden: with default visibility GCC on
// aarch64 reached both through the GOT, ld gave the two one address, and every
// document came out without a viewer.
#define DOCWRAP_CARRY_VIEWER(function, path)                                                   \
  asm(".section .rodata\n"                                                                     \
      ".balign 16\n"                                                                           \
      "docwrap_" #function                                                                     \
      "_start:\n"                                                                              \
      ".incbin \"" path                                                                        \
      "\"\n"                                                                                   \
      "docwrap_" #function                                                                     \
      "_end:\n"                                                                                \
      ".previous\n");                                                                          \
  extern "C" __attribute__((visibility("hidden"))) const uint8_t docwrap_##function##_start[]; \
  extern "C" __attribute__((visibility("hidden"))) const uint8_t docwrap_##function##_end[];   \
  std::span<const uint8_t> function() {                                                        \
    return {docwrap_##function##_start, docwrap_##function##_end};                             \
  }
#define DOCWRAP_NO_VIEWER(function)     \
  std::span<const uint8_t> function() { \
    return {};                          \
  }

namespace docwrap {

#ifdef DOCWRAP_LINUX_X86_64_VIEWER
DOCWRAP_CARRY_VIEWER(linux_x86_64_viewer, DOCWRAP_LINUX_X86_64_VIEWER)
#else
DOCWRAP_NO_VIEWER(linux_x86_64_viewer)
#endif

#ifdef DOCWRAP_LINUX_ARM64_VIEWER
DOCWRAP_CARRY_VIEWER(linux_arm64_viewer, DOCWRAP_LINUX_ARM64_VIEWER)
#else
DOCWRAP_NO_VIEWER(linux_arm64_viewer)
#endif

}  // namespace docwrap

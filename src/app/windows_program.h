// The Windows console viewer (src/windows), built with MinGW-w64 and carried
// inside docwrap for the target windows-x86-64 (app/target.h).
#pragma once

#include <cstdint>
#include <span>

namespace docwrap {

// The static viewer .exe, byte for byte; empty in a docwrap built without MinGW-w64.
std::span<const uint8_t> windows_viewer_program();

// The first bytes of a file are those of a 64-bit Windows program: MZ, and at the
// offset its header gives the PE signature with the x86-64 machine. A DOS image,
// MZ alone, is none.
bool is_windows_program(std::span<const uint8_t> head);

}  // namespace docwrap

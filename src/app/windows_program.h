// The Windows console viewer (src/windows), built with MinGW-w64 and carried
// inside docwrap, and documents made for it: the viewer with the document image
// and its trailer behind it, as for this machine's viewer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace docwrap {

// The static viewer .exe, byte for byte; empty in a docwrap built without MinGW-w64.
std::span<const uint8_t> windows_viewer_program();

// The first bytes of a file are those of a 64-bit Windows program: MZ, and at the
// offset its header gives the PE signature with the x86-64 machine. A DOS image,
// MZ alone, is none.
bool is_windows_program(std::span<const uint8_t> head);

// A document-image file as a program for the Windows console; empty without the viewer.
std::vector<uint8_t> windows_document(const std::vector<uint8_t>& image_file);

}  // namespace docwrap

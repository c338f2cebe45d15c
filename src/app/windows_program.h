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

// A document-image file as a program for the Windows console; empty without the viewer.
std::vector<uint8_t> windows_document(const std::vector<uint8_t>& image_file);

}  // namespace docwrap

// The module's memory behind its own data and stack: the document image, then
// the clone file, each in room that memory.grow adds as it is needed, so that a
// page takes a document of any size the terminal viewer takes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace docwrap::web_memory {

// Room for an image of size bytes at the start of the free memory, or null when
// the browser gives no more memory. Called once, before the viewer starts.
uint8_t* image(size_t size);

// Where the clone file goes: right behind the image.
uint8_t* file_start();

// The memory reaches up to end, grown if need be; false when the browser refuses.
bool reach(const uint8_t* end);

}  // namespace docwrap::web_memory

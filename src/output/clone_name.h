// Which clone_name values may name the file that Clone creates: the name comes
// from the document, so it must not choose a directory or a device path.
#pragma once

#include <cstdint>

namespace docwrap {

inline constexpr uint16_t kMaxCloneNameLength = 12;  // an 8.3 name with its dot

// True for a plain file name in the current directory: 1..12 characters of
// 21h..7Eh ended by 00h within field_size bytes, without '/', '\\' or ':', and not
// starting with a dot (so neither "." nor ".." nor a hidden file).
bool is_plain_file_name(const uint8_t* field, uint16_t field_size);

// True when DOS takes the name for a device whatever its extension, in any case:
// NUL, PRN, CON, AUX, COM1..COM4, LPT1..LPT4, CLOCK$. Writing there prints,
// vanishes or fails instead of making a file.
bool is_dos_device_name(const uint8_t* field, uint16_t field_size);

}  // namespace docwrap

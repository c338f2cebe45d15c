// Which clone_name values may name the file that Clone creates: the name comes
// from the document, so it must not choose a directory or a device path. The
// viewer refuses such a name and the writers never store one. Inline, so the core
// and the DOS build need nothing but this header.
#pragma once

#include <cstdint>

namespace docwrap {

inline constexpr uint16_t kMaxCloneNameLength = 12;  // an 8.3 name with its dot

// Blanks (20h) are refused with the control bytes: they hide in listings and prompts;
// '/', '\\' and ':' would reach outside the current directory.
constexpr bool is_clone_name_byte(uint8_t byte) {
  return byte >= 0x21 && byte <= 0x7E && byte != '/' && byte != '\\' && byte != ':';
}

// True for a plain file name in the current directory: 1..12 characters of
// 21h..7Eh ended by 00h within field_size bytes, without '/', '\\' or ':', and not
// starting with a dot (so neither "." nor ".." nor a hidden file).
constexpr bool is_plain_file_name(const uint8_t* field, uint16_t field_size) {
  if (field_size == 0 || field[0] == 0 || field[0] == '.') return false;
  for (uint16_t i = 0; i < field_size; ++i) {
    if (field[i] == 0) return i <= kMaxCloneNameLength;
    if (!is_clone_name_byte(field[i])) return false;
  }
  return false;  // no terminator inside the field
}

// True when DOS takes the name for a device whatever its extension, in any case:
// NUL, PRN, CON, AUX, COM1..COM4, LPT1..LPT4, CLOCK$. Writing there prints,
// vanishes or fails instead of making a file.
constexpr bool is_dos_device_name(const uint8_t* field, uint16_t field_size) {
  constexpr const char* kDeviceNames[] = {"NUL",  "PRN",  "CON",  "AUX",  "COM1", "COM2",  "COM3",
                                          "COM4", "LPT1", "LPT2", "LPT3", "LPT4", "CLOCK$"};
  uint16_t base = 0;  // the name before its extension
  while (base < field_size && field[base] != 0 && field[base] != '.') ++base;
  for (const char* device : kDeviceNames) {
    uint16_t i = 0;
    while (i < base && device[i] != 0) {
      const uint8_t byte = field[i];
      const uint8_t upper = byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 0x20) : byte;
      if (upper != static_cast<uint8_t>(device[i])) break;
      ++i;
    }
    if (i == base && device[i] == 0) return true;
  }
  return false;
}

// True for a name DOS keeps as it is, ended by 00h or the field's end: 1..8
// characters, then perhaps a dot and 1..3 more, of letters, digits and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~. DOS cuts other names short or refuses them.
constexpr bool is_dos_short_name(const uint8_t* field, uint16_t field_size) {
  constexpr char kMarks[] = "!#$%&'()-@^_`{}~";
  uint16_t base = 0;
  uint16_t extension = 0;
  bool dot = false;
  for (uint16_t i = 0; i < field_size && field[i] != 0; ++i) {
    const uint8_t byte = field[i];
    bool allowed = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                   (byte >= '0' && byte <= '9');
    for (const char* mark = kMarks; *mark != 0; ++mark) allowed |= byte == uint8_t(*mark);
    if (byte == '.' && !dot) {
      dot = true;
    } else if (!allowed) {
      return false;
    } else {
      ++(dot ? extension : base);
    }
  }
  return base >= 1 && base <= 8 && extension <= 3 && (!dot || extension >= 1);
}

}  // namespace docwrap

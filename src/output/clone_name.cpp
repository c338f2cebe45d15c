#include "output/clone_name.h"

namespace docwrap {

namespace {

// Bytes that would reach outside the current directory: separators and a drive.
constexpr uint8_t kPathBytes[] = {'/', '\\', ':'};

bool is_path_byte(uint8_t byte) {
  for (uint8_t path_byte : kPathBytes) {
    if (byte == path_byte) return true;
  }
  return false;
}

// Blanks (20h) are refused with the control bytes: they hide in listings and prompts.
bool is_name_byte(uint8_t byte) {
  return byte >= 0x21 && byte <= 0x7E && !is_path_byte(byte);
}

constexpr const char* kDeviceNames[] = {"NUL",  "PRN",  "CON",  "AUX",  "COM1", "COM2",  "COM3",
                                        "COM4", "LPT1", "LPT2", "LPT3", "LPT4", "CLOCK$"};

uint8_t upper(uint8_t byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 'a' + 'A') : byte;
}

}  // namespace

bool is_plain_file_name(const uint8_t* field, uint16_t field_size) {
  if (field_size == 0 || field[0] == 0 || field[0] == '.') return false;
  for (uint16_t i = 0; i < field_size; ++i) {
    if (field[i] == 0) return i <= kMaxCloneNameLength;
    if (!is_name_byte(field[i])) return false;
  }
  return false;  // no terminator inside the field
}

bool is_dos_device_name(const uint8_t* field, uint16_t field_size) {
  uint16_t base = 0;  // the name before its extension
  while (base < field_size && field[base] != 0 && field[base] != '.') ++base;
  for (const char* device : kDeviceNames) {
    uint16_t i = 0;
    while (i < base && device[i] != 0 && upper(field[i]) == static_cast<uint8_t>(device[i])) ++i;
    if (i == base && device[i] == 0) return true;
  }
  return false;
}

}  // namespace docwrap

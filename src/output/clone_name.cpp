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

}  // namespace

bool is_plain_file_name(const uint8_t* field, uint16_t field_size) {
  if (field_size == 0 || field[0] == 0 || field[0] == '.') return false;
  for (uint16_t i = 0; i < field_size; ++i) {
    if (field[i] == 0) return i <= kMaxCloneNameLength;
    if (!is_name_byte(field[i])) return false;
  }
  return false;  // no terminator inside the field
}

}  // namespace docwrap

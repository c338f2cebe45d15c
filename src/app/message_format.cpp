/*
 * Turns numbers and bytes into text for messages and JSON, and reads a hex byte back. The
 * functions keep no state, and parse_hex_byte accepts what hex_byte writes.
 */
#include "app/message_format.h"

#include <cstdio>

namespace docwrap {

std::string with_commas(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 63981 at i = 2, with 3
    // left. The test for i > 0 keeps 981 from becoming ",981".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string hex_byte(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", byte);
  return text;
}

std::string code_point_name(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::string base64(const uint8_t* bytes, size_t size) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < size; i += 3) {
    // Bytes past the end count as zero bits, and "=" stands for each one missing: the single byte
    // FFh gives "/w==".
    const uint32_t chunk = uint32_t(bytes[i]) << 16 | (i + 1 < size ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < size ? bytes[i + 2] : 0);
    out += kDigits[chunk >> 18];
    out += kDigits[(chunk >> 12) & 0x3F];
    out += i + 1 < size ? kDigits[(chunk >> 6) & 0x3F] : '=';
    out += i + 2 < size ? kDigits[chunk & 0x3F] : '=';
  }
  return out;
}

std::optional<uint8_t> parse_hex_byte(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  if (text.ends_with('h') || text.ends_with('H')) text.remove_suffix(1);
  // Tested after the prefix and suffix are gone, so "0x" or "h" alone is refused.
  if (text.empty() || text.size() > 2) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    int digit = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<uint8_t>(value);
}

}  // namespace docwrap

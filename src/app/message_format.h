// How docwrap writes numbers, bytes and characters in its messages, and reads
// a byte in hex back from an option or the markup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace docwrap {

std::string with_commas(uint64_t value);     // 63981 -> "63,981"
std::string hex_byte(uint8_t byte);          // 1Bh -> "1Bh"
std::string code_point_name(char32_t code);  // U+20AC -> "U+20AC"
std::string base64(const uint8_t* bytes, size_t size);

// One or two hex digits, with or without "0x" in front or "h" behind: "1F", "1fh", "0x1F".
std::optional<uint8_t> parse_hex_byte(std::string_view text);

}  // namespace docwrap

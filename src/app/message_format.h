// How docwrap's messages write numbers, bytes and characters.
#pragma once

#include <cstdint>
#include <string>

namespace docwrap {

std::string with_commas(uint64_t value);     // 63981 -> "63,981"
std::string hex_byte(uint8_t byte);          // 1Bh -> "1Bh"
std::string code_point_name(char32_t code);  // U+20AC -> "U+20AC"

}  // namespace docwrap

// UTF-8, the form the host gives Unicode text: strict decoding of input, and the
// encoding in which glyphs are written out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace docwrap {

// Strict: no overlong forms, surrogates or code points above U+10FFFF. On
// failure bad_at is the byte offset of the sequence that is wrong.
bool decode_utf8(std::string_view text, std::u32string& out, size_t& bad_at);

// The code point at byte `at` of text (at < text.size()), then at moves past it;
// nullopt, at unchanged, where the sequence is wrong.
std::optional<char32_t> decode_next(std::string_view text, size_t& at);

// The length of the sequence that lead starts (1 for ASCII), or 0 for a byte that
// can start none: a continuation byte, C0h, C1h, F5h and up.
size_t utf8_sequence_length(unsigned char lead);

std::string encode_utf8(char32_t code_point);

}  // namespace docwrap

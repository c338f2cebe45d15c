/*
 * Converts between UTF-8 bytes and code points, one sequence at a time. The lead byte's bit
 * pattern gives a length and a smallest legal value; decode_next adds six bits from each following
 * byte, then checks the result. decode_utf8 repeats this to the end of the text or the first bad
 * sequence.
 */
#include "pc/utf8.h"

#include <optional>

namespace docwrap {

namespace {

// Length of the sequence a lead byte starts and the smallest code point it may carry.
struct Utf8Lead {
  size_t length;
  char32_t minimum;
};

std::optional<Utf8Lead> utf8_lead(unsigned char byte) {
  if (byte < 0x80) return Utf8Lead{1, 0};
  if ((byte & 0xE0) == 0xC0) return Utf8Lead{2, 0x80};
  if ((byte & 0xF0) == 0xE0) return Utf8Lead{3, 0x800};
  if ((byte & 0xF8) == 0xF0) return Utf8Lead{4, 0x10000};
  return std::nullopt;
}

}  // namespace

std::optional<char32_t> decode_next(std::string_view text, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::optional<Utf8Lead> form = utf8_lead(lead);
  if (!form || at + form->length > text.size()) return std::nullopt;
  // The shifted mask strips the length bits: for E2 82 AC it is 0x0F, so code goes 2, 0x82,
  // 0x20AC.
  char32_t code = form->length == 1 ? lead : lead & (0x7Fu >> form->length);
  for (size_t k = 1; k < form->length; ++k) {
    unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3Fu);
  }
  // C0 80 yields 0, below the two-byte minimum 0x80, and is refused here.
  if (code < form->minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  at += form->length;
  return code;
}

size_t utf8_sequence_length(unsigned char lead) {
  // utf8_lead accepts these by pattern, yet they begin only overlong forms or values past
  // U+10FFFF.
  if (lead == 0xC0 || lead == 0xC1 || lead > 0xF4) return 0;
  std::optional<Utf8Lead> form = utf8_lead(lead);
  return form ? form->length : 0;
}

// Appends to out, which keeps what was decoded before a failure.
bool decode_utf8(std::string_view text, std::u32string& out, size_t& bad_at) {
  for (size_t i = 0; i < text.size();) {
    bad_at = i;
    std::optional<char32_t> code = decode_next(text, i);
    if (!code) return false;
    out += *code;
  }
  return true;
}

std::string encode_utf8(char32_t code) {
  std::string out;
  auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace docwrap

/*
 * Wraps libunistring's normalisation: composed joins marks to letters, base_letters takes a letter
 * apart and drops its marks.
 */
#include "app/normal_forms.h"

#include <unictype.h>
#include <uninorm.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "pc/utf8.h"

namespace docwrap {

namespace {

// The text in form nf; the text itself when libunistring cannot (out of memory).
std::string normalized(uninorm_t nf, std::string_view utf8) {
  size_t length = 0;
  uint8_t* result = u8_normalize(nf, reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(),
                                 nullptr, &length);
  if (!result) return std::string(utf8);
  // libunistring allocates the result with malloc, so it must be released with free, not delete.
  std::unique_ptr<uint8_t, decltype(&std::free)> owned(result, &std::free);
  return std::string(reinterpret_cast<const char*>(result), length);
}

bool is_letter(char32_t code) {
  return uc_is_general_category(code, UC_CATEGORY_L);
}

}  // namespace

std::string composed(std::string_view utf8) {
  // A byte from 80h up means a character outside ASCII; only then is the library called.
  for (char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x80) return normalized(UNINORM_NFC, utf8);
  }
  return std::string(utf8);  // ASCII is composed already
}

std::u32string base_letters(char32_t code) {
  if (!is_letter(code)) return {};
  std::u32string parts;
  size_t bad_at = 0;
  if (!decode_utf8(normalized(UNINORM_NFKD, encode_utf8(code)), parts, bad_at)) return {};
  std::u32string letters;
  for (char32_t part : parts) {
    if (uc_is_general_category(part, UC_CATEGORY_M)) continue;
    // A single part that is neither mark nor letter rejects the whole character.
    if (!is_letter(part)) return {};
    letters += part;
  }
  // A letter that comes out unchanged has no simpler form to offer.
  if (letters == std::u32string(1, code)) return {};
  return letters;
}

}  // namespace docwrap

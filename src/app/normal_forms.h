// Unicode normalisation for the texts the build reads, from libunistring: accents
// written as combining marks joined to their letters, and a letter's plain form.
#pragma once

#include <string>
#include <string_view>

namespace docwrap {

// Valid UTF-8 text in composed form (NFC): "e" and U+0301 become "é".
std::string composed(std::string_view utf8);

// A letter's letters once its compatibility form is taken apart and every mark
// dropped (NFKD without the marks): "ŝ" gives "s", "ǽ" "æ", "ﬁ" "fi". Empty for
// what is no letter, has no such form or takes apart into more than letters.
std::u32string base_letters(char32_t code);

}  // namespace docwrap

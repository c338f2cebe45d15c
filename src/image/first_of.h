// The first of two bytes in a run, looked at eight bytes at a time where the bytes
// are in memory: the search's scan for the first letter of the text it looks for.
#pragma once

#include <cstdint>

namespace docwrap {

// From at, the first position of a word of eight bytes before stop that may hold a
// or b; the bytes from there on are left to the caller.
inline uint32_t first_of_by_words(const uint8_t* bytes, uint32_t at, uint32_t stop, uint8_t a,
                                  uint8_t b) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHigh = kOnes * 0x80;
  const uint64_t as = kOnes * a, bs = kOnes * b;
  while (stop - at >= 8) {
    uint64_t x;
    __builtin_memcpy(&x, bytes + at, sizeof x);
    // A byte of the word equal to a, or to b, leaves a zero byte behind the xor, which
    // borrows into its top bit; no word without one sets a top bit here.
    const uint64_t xa = x ^ as, xb = x ^ bs;
    if ((((xa - kOnes) & ~xa) | ((xb - kOnes) & ~xb)) & kHigh) break;
    at += 8;
  }
  return at;
}

}  // namespace docwrap

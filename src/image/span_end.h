// The end of a run of bytes within a span, looked at eight at a time where the
// bytes are in memory: a page's text is mostly such runs.
#pragma once

#include <cstdint>

namespace docwrap {

// From at, the first position of a word of eight bytes before stop that holds a byte
// other than the span bytes from lowest on; the bytes after it are left to the caller.
inline uint32_t span_end_by_words(const uint8_t* bytes, uint32_t at, uint32_t stop, uint8_t lowest,
                                  uint8_t span) {
  const unsigned limit = lowest + span;  // the first byte above the span
  if (span == 0 || lowest > 0x80) return at;
  constexpr uint64_t kOnes = 0x0101010101010101, kHigh = kOnes * 0x80;
  const uint64_t below = kOnes * lowest;
  // Carried into its top bit: a byte of limit or above (from 80h up, any high byte).
  const uint64_t above = limit > 0x80 ? 0 : kOnes * (0x80 - limit);
  while (stop - at >= 8) {
    uint64_t x;
    __builtin_memcpy(&x, bytes + at, sizeof x);
    // A byte below lowest borrows into its top bit, which was clear.
    if ((((x - below) & ~x) | (x + above) | x) & kHigh) break;
    at += 8;
  }
  return at;
}

}  // namespace docwrap

// The DOS viewer's byte reader: the document in a segment of its own, which the
// starter left in FS, the image behind the program prefix as DOS loaded it.
#pragma once

#include <cstdint>

#include "image/doc_pos.h"
#include "pc/pc.h"

namespace docwrap {

// The byte at from + offset of the document's segment: the program prefix from 0,
// the image from kProgramPrefixSize. Both go into the move when offset is fixed (a
// ParamBlock field); else from does, which saves an addition on each byte of a page.
// The test of a fixed offset needs the optimiser, which the DOS build always runs.
template <uint16_t from>
[[gnu::always_inline]] inline uint8_t segment_byte(uint32_t offset) {
  uint8_t value;
  if (__builtin_constant_p(offset)) {
    asm("movb %%fs:%c1, %0" : "=q"(value) : "i"(from + offset));
  } else {
    asm("movb %%fs:%c2(%k1), %0" : "=q"(value) : "r"(offset), "i"(from));
  }
  return value;
}

class ByteReader {
 public:
  explicit ByteReader(const uint8_t*) {}

  uint8_t byte(DocPos pos) const { return segment_byte<kProgramPrefixSize>(pos); }

  // The bytes from at, before stop, that are among the span bytes from lowest on,
  // each into a cell of attr from put on; returns where they end.
  DocPos copy_span(DocPos at, DocPos stop, uint8_t lowest, uint8_t span, uint8_t attr,
                   Cell*& put) const {
    // Each read a segment load: one loop reads, tests and copies.
    for (uint8_t b; at < stop && static_cast<uint8_t>((b = byte(at)) - lowest) < span; ++at) {
      *put++ = Cell{b, attr};
    }
    return at;
  }

  // The first position from at, before stop, whose byte is a or b; stop if there is none.
  DocPos first_of(DocPos at, DocPos stop, uint8_t a, uint8_t b) const {
    for (; at < stop; ++at) {
      const uint8_t value = byte(at);
      if (value == a || value == b) break;
    }
    return at;
  }
};

}  // namespace docwrap

// The document's bytes where they lie in memory: the byte reader of every build
// but the DOS viewer's (the terminal's, the browser's, the tools'). Each build puts
// the folder of its own reader on the include path.
#pragma once

#include <cstdint>

#include "image/doc_pos.h"
#include "image/first_of.h"
#include "image/span_end.h"
#include "pc/pc.h"

namespace docwrap {

class ByteReader {
 public:
  explicit ByteReader(const uint8_t* bytes) : bytes_(bytes) {}

  uint8_t byte(DocPos pos) const { return bytes_[pos]; }

  // The bytes from at, before stop, that are among the span bytes from lowest on,
  // each into a cell of attr from put on; returns where they end.
  DocPos copy_span(DocPos at, DocPos stop, uint8_t lowest, uint8_t span, uint8_t attr,
                   Cell*& put) const {
    // Found first, eight bytes at a time, then copied in a loop the compiler vectorizes.
    DocPos end = span_end_by_words(bytes_, at, stop, lowest, span);
    while (end < stop && static_cast<uint8_t>(bytes_[end] - lowest) < span) ++end;
    for (; at < end; ++at) *put++ = Cell{bytes_[at], attr};
    return at;
  }

  // The first position from at, before stop, whose byte is a or b; stop if there is none.
  DocPos first_of(DocPos at, DocPos stop, uint8_t a, uint8_t b) const {
    for (at = first_of_by_words(bytes_, at, stop, a, b); at < stop; ++at) {
      const uint8_t value = bytes_[at];
      if (value == a || value == b) break;
    }
    return at;
  }

 private:
  const uint8_t* bytes_;
};

}  // namespace docwrap

/*
 * Lookups built on byte() alone: seek_line(0) is the first record, and line n costs n reads of a
 * length byte.
 */
#include "image/doc_image.h"

namespace docwrap {

DocPos DocImage::seek_line(uint16_t line) const {
  DocPos pos = kFirstRecordAt;
  for (uint16_t i = 0; i < line; ++i) pos += 1u + byte(pos);
  return pos;
}

CloneNameField DocImage::clone_name() const {
  CloneNameField field;
  for (uint16_t i = 0; i < kCloneNameSize; ++i) field.bytes[i] = byte(kCloneNameAt + i);
  return field;
}

}  // namespace docwrap

/*
 * Stores a capped string as count, text and CR; a full 126 characters put the CR at FFh, the
 * prefix's last byte.
 */
#include "pc/command_tail.h"

namespace docwrap {

void store_command_tail(const char* text, uint8_t* prefix) {
  size_t length = 0;
  while (length < kMaxTailText && text[length] != '\0') ++length;
  for (size_t i = kTailCountAt; i < kProgramPrefixSize; ++i) prefix[i] = 0;
  prefix[kTailCountAt] = uint8_t(length);
  for (size_t i = 0; i < length; ++i) prefix[kTailTextAt + i] = uint8_t(text[i]);
  prefix[kTailTextAt + length] = 0x0D;
}

}  // namespace docwrap

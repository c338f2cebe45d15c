// A console key event as the PC keyboard gives it: by virtual key (the
// console gives ESC and the special keys no character), Alt+letter as the
// letter's Alt scan code, typed characters as their CP437 bytes.
#pragma once

#include <windows.h>

#include <cstdint>

namespace docwrap {

struct DosKey {
  enum class Kind : uint8_t { none, character, extended, unmapped } kind = Kind::none;
  uint8_t code = 0;  // the character byte, or the scan code after 00h
};

// A release, a modifier alone or a dead key gives none; a character that CP437
// lacks gives unmapped (the bell rings for it, as for a key with no use).
DosKey dos_key(const KEY_EVENT_RECORD& key);

}  // namespace docwrap

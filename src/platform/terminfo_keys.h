// The key sequences terminfo gives for $TERM (kf1, kcuu1, khome, knp, ...), each
// with the PC scan code of its key, for the key decoder.
#pragma once

#include <vector>

#include "platform/key_decoder.h"

namespace docwrap {

// None where terminfo does not know the terminal on fd; the terminal is not touched.
std::vector<KeySequence> terminfo_keys(int fd);

}  // namespace docwrap

// The key sequences terminfo gives for $TERM (kf1, kcuu1, khome, knp, ...), each
// with the PC scan code of its key, for the key decoder.
#pragma once

#include <vector>

#include "terminal/key_decoder.h"

namespace docwrap {

// From the entry loaded now (setupterm), read by the one who loaded it.
std::vector<KeySequence> terminfo_keys();

}  // namespace docwrap

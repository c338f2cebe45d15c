// The viewer program, built beside docwrap and carried inside it: docwrap build
// puts it in front of every document made for this machine.
#pragma once

#include <cstdint>
#include <span>

namespace docwrap {

// The stripped, statically linked viewer executable, byte for byte.
std::span<const uint8_t> viewer_program();

}  // namespace docwrap

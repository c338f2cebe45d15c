// The viewer programs, built beside docwrap and carried inside it: docwrap build
// puts one in front of every document made for a Linux machine (app/target.h).
#pragma once

#include <cstdint>
#include <span>

namespace docwrap {

// Each stripped, statically linked viewer executable, byte for byte; empty where
// this docwrap was built without it (configure found no compiler for it).
std::span<const uint8_t> linux_x86_64_viewer();
std::span<const uint8_t> linux_arm64_viewer();

}  // namespace docwrap

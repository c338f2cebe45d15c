// Bytes that more than one command writes or looks for: one copy each.
#pragma once

#include <cstdint>

namespace docwrap {

inline constexpr uint8_t kCrLf[2] = {0x0D, 0x0A};
// Asked by hard-copy mode and by Print.
inline constexpr uint8_t kPrinterReady[] = "Printer ready? <y/n>: ";
inline constexpr uint16_t kPrinterReadyLength = sizeof kPrinterReady - 1;
static_assert(kPrinterReadyLength == 22);

}  // namespace docwrap

// The viewer's fixed texts are byte arrays made from string literals; text_length
// leaves out the 00h that ends the literal. Here the texts more than one command
// writes: one copy each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace docwrap {

template <size_t N>
constexpr uint16_t text_length(const uint8_t (&)[N]) {
  return static_cast<uint16_t>(N - 1);
}

inline constexpr uint8_t kCrLf[] = "\r\n";
// Asked by hard-copy mode and by Print.
inline constexpr uint8_t kPrinterReady[] = "Printer ready? <y/n>: ";

}  // namespace docwrap

// Software interrupts from -m16 C++: the four general registers in and out, and
// the carry flag that DOS and the mouse driver use to report failure.
#pragma once

#include <cstdint>

namespace docwrap::dos {

struct Regs {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
  bool carry = false;

  uint8_t al() const { return static_cast<uint8_t>(ax); }
  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
};

inline constexpr uint16_t pair(uint8_t high, uint8_t low) {
  return static_cast<uint16_t>(high << 8 | low);
}

// Some BIOSes change BP, DS, ES, SI or DI in int 10h, and the compiled code relies
// on DS = ES; the whole 32-bit registers are given to the interrupt so that the
// compiler keeps nothing in their upper halves.
template <uint8_t Vector>
inline Regs interrupt(Regs in) {
  uint32_t a = in.ax, b = in.bx, c = in.cx, d = in.dx;
  bool carry;
  asm volatile(
      "pushw %%bp\n\t"
      "pushw %%ds\n\t"
      "pushw %%es\n\t"
      "int %[vector]\n\t"
      "popw %%es\n\t"
      "popw %%ds\n\t"
      "popw %%bp"
      : "+a"(a), "+b"(b), "+c"(c), "+d"(d), "=@ccc"(carry)
      : [vector] "i"(Vector)
      : "esi", "edi", "memory");
  return Regs{static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c),
              static_cast<uint16_t>(d), carry};
}

inline Regs video(Regs in) {
  return interrupt<0x10>(in);
}
inline Regs equipment(Regs in) {
  return interrupt<0x11>(in);
}
inline Regs dos(Regs in) {
  return interrupt<0x21>(in);
}
inline Regs mouse(Regs in) {
  return interrupt<0x33>(in);
}

// IOCTL 4400h: what a handle is. A device has bit 7 set, the console's output bit 1
// as well; a handle DOS does not know reads as a file.
inline constexpr uint16_t kIsDevice = 0x0080;
inline constexpr uint16_t kIsConsoleOutput = 0x0002;
inline uint16_t device_information(uint16_t handle) {
  const Regs out = dos({.ax = 0x4400, .bx = handle});
  return out.carry ? 0 : out.dx;
}

}  // namespace docwrap::dos

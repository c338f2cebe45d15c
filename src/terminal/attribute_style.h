// How a PC attribute byte looks on the adapter (colour or monochrome) and how
// that look is drawn on a terminal with 16, 8 or no colours.
#pragma once

#include <cstdint>

namespace docwrap {

// What the adapter shows: PC colours 0..15 (PC order: black, blue, green, cyan, red, ...).
struct PcLook {
  uint8_t foreground;
  uint8_t background;
  bool blink = false;
  bool underline = false;
  bool operator==(const PcLook&) const = default;
};

// Colour adapter: low nibble foreground; bit 7 blinks, or with bright
// backgrounds (mode-control 09h) is the background's intensity bit.
PcLook colour_adapter_look(uint8_t attr, bool bright_backgrounds);
// Monochrome adapter: invisible, underline, normal and reverse, each bright with
// bit 3; bit 7 blinks.
PcLook mono_adapter_look(uint8_t attr);

// The terminal colour (0..15, ANSI order) that shows a PC colour.
int terminal_colour(uint8_t pc_colour);

// A look as a terminal with this many colours (16, 8 or 0) draws it.
struct TerminalStyle {
  int foreground;  // terminal colour number; unused with 0 colours
  int background;
  bool bold = false;
  bool blink = false;
  bool underline = false;
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};
TerminalStyle terminal_style(const PcLook& look, int colours);

}  // namespace docwrap

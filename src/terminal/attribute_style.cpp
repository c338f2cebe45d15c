#include "terminal/attribute_style.h"

namespace docwrap {

namespace {

// ANSI colour of each PC colour: the PC puts blue at 1 and red at 4.
constexpr int kTerminalColour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Rough brightness of the PC colours, to keep text readable with fewer colours.
constexpr int kLuminance[16] = {0, 1, 5, 6, 3, 4, 5, 8, 4, 5, 9, 10, 7, 8, 11, 12};

constexpr uint8_t kGrey = 7;
constexpr uint8_t kBright = 0x08;

}  // namespace

PcLook colour_adapter_look(uint8_t attr, bool bright_backgrounds) {
  PcLook look{static_cast<uint8_t>(attr & 0x0F), static_cast<uint8_t>(attr >> 4)};
  if (!bright_backgrounds) {
    look.blink = (attr & 0x80) != 0;
    look.background &= 0x07;
  }
  return look;
}

PcLook mono_adapter_look(uint8_t attr) {
  uint8_t fg = attr & 0x07;
  uint8_t bg = (attr >> 4) & 0x07;
  uint8_t intensity = attr & kBright;
  PcLook look{static_cast<uint8_t>(kGrey | intensity), 0};
  look.blink = (attr & 0x80) != 0;
  if (fg == 0 && bg == 0) {
    look.foreground = 0;  // invisible
  } else if (fg == 0 && bg == kGrey) {
    look = {0, kGrey, look.blink, false};  // reverse
  } else if (fg == 1) {
    look.underline = true;
  }
  return look;
}

int terminal_colour(uint8_t pc_colour) {
  return kTerminalColour[pc_colour & 0x0F];
}

TerminalStyle terminal_style(const PcLook& look, int colours) {
  TerminalStyle style{0, 0};
  style.blink = look.blink;
  style.underline = look.underline;
  if (colours >= 16) {
    style.foreground = terminal_colour(look.foreground);
    style.background = terminal_colour(look.background);
    return style;
  }
  bool fg_lighter = kLuminance[look.foreground] > kLuminance[look.background];
  if (colours < 8) {
    style.reverse = !fg_lighter && look.foreground != look.background;
    style.bold = fg_lighter && look.foreground >= kBright;
    return style;
  }
  uint8_t fg = look.foreground & 0x07;
  uint8_t bg = look.background & 0x07;
  style.bold = (look.foreground & kBright) != 0;
  if (fg == bg && look.foreground != look.background) {
    // Two colours that differ only in intensity: keep the text apart from its background.
    fg = fg_lighter ? kGrey : 0;
    style.bold = false;
  }
  style.foreground = terminal_colour(fg);
  style.background = terminal_colour(bg);
  return style;
}

}  // namespace docwrap

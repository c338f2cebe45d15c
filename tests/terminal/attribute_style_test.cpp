#include "terminal/attribute_style.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

TEST(TerminalColour, PcOrderBecomesAnsiOrder) {
  // PC: black blue green cyan red magenta brown grey, then the bright eight.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(terminal_colour(static_cast<uint8_t>(pc)), expected[pc]) << "PC colour " << pc;
  }
}

struct LookCase {
  uint8_t attr;
  bool bright_backgrounds;
  PcLook expected;
};

TEST(ColourAdapterLook, Bit7BlinksUntilBrightBackgroundsAreOn) {
  const LookCase cases[] = {
      {0x1F, false, {0x0F, 0x01, false, false}}, {0x1F, true, {0x0F, 0x01, false, false}},
      {0x9F, false, {0x0F, 0x01, true, false}},  {0x9F, true, {0x0F, 0x09, false, false}},
      {0xF0, true, {0x00, 0x0F, false, false}},
  };
  for (const LookCase& c : cases) {
    EXPECT_EQ(colour_adapter_look(c.attr, c.bright_backgrounds), c.expected)
        << std::hex << int(c.attr) << " bright " << c.bright_backgrounds;
  }
}

TEST(MonoAdapterLook, ShowsTheFourMonochromeAttributes) {
  const LookCase cases[] = {
      {0x07, false, {0x07, 0x00, false, false}},  // normal
      {0x0F, false, {0x0F, 0x00, false, false}},  // bright
      {0x01, false, {0x07, 0x00, false, true}},   // underline
      {0x09, false, {0x0F, 0x00, false, true}},   // bright underline
      {0x70, false, {0x00, 0x07, false, false}},  // reverse
      {0x00, false, {0x00, 0x00, false, false}},  // invisible
      {0x87, false, {0x07, 0x00, true, false}},   // blinking
      {0x1F, false, {0x0F, 0x00, false, false}},  // colours mean nothing: bright
  };
  for (const LookCase& c : cases) {
    EXPECT_EQ(mono_adapter_look(c.attr), c.expected) << std::hex << int(c.attr);
  }
}

struct StyleCase {
  PcLook look;
  int colours;
  TerminalStyle expected;
};

TEST(TerminalStyle, DrawsTheLookWithTheColoursThereAre) {
  const StyleCase cases[] = {
      // 16 colours: exact.
      {{0x0F, 0x01}, 16, {15, 4}},
      {{0x0F, 0x04}, 16, {15, 1}},
      {{0x06, 0x09}, 16, {3, 12}},
      {{0x07, 0x00, true, true}, 16, {7, 0, false, true, true}},
      // 8 colours: bright foregrounds bold, bright backgrounds dimmed.
      {{0x0F, 0x01}, 8, {7, 4, true}},
      {{0x0E, 0x04}, 8, {3, 1, true}},
      {{0x00, 0x0F}, 8, {0, 7}},
      // ... and text that would vanish into its dimmed background kept apart.
      {{0x08, 0x00}, 8, {7, 0}},
      {{0x09, 0x01}, 8, {7, 4}},
      {{0x01, 0x09}, 8, {0, 4}},
      {{0x00, 0x00}, 8, {0, 0}},
      // No colours: reverse where the background is the lighter.
      {{0x07, 0x00}, 0, {0, 0}},
      {{0x0F, 0x01}, 0, {0, 0, true}},
      {{0x01, 0x07}, 0, {0, 0, false, false, false, true}},
      {{0x00, 0x07}, 0, {0, 0, false, false, false, true}},
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(terminal_style(c.look, c.colours), c.expected)
        << "fg " << int(c.look.foreground) << " bg " << int(c.look.background) << " with "
        << c.colours << " colours";
  }
}

}  // namespace
}  // namespace docwrap

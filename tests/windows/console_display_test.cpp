#include "windows/console_display.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

// The console's colour bits are the PC's (blue 1, green 2, red 4, bright 8); a
// blinking cell shows steadily, and the mono adapter's looks become grey tones.
TEST(ConsoleAttribute, ShowsThePcAttribute) {
  struct Case {
    uint8_t attr;
    bool mono, bright;
    WORD word;
  };
  const Case cases[] = {
      {0x1F, false, true, 0x1F},
      {0x4F, false, true, 0x4F},
      {0x71, false, true, 0x71},
      {0xCE, false, true, 0xCE},
      {0xCE, false, false, 0x4E},
      {0x07, true, false, 0x07},
      {0x70, true, false, 0x70},
      {0x0F, true, false, 0x0F},
      {0x01, true, false, 0x07 | COMMON_LVB_UNDERSCORE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console_attribute(c.attr, c.mono, c.bright), c.word)
        << std::hex << int{c.attr} << (c.mono ? " mono" : "") << (c.bright ? " bright" : "");
  }
}

}  // namespace
}  // namespace docwrap

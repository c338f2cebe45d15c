/*
 * Holds dos_key to a table of console key events and the PC key bytes expected for each. An event
 * is built by key_down, translated by dos_key and written out by shown in the same notation as the
 * table, so a failed comparison reads as key bytes. A separate test covers key releases, which
 * key_down does not build by itself.
 */
#include "windows/console_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace docwrap {
namespace {

KEY_EVENT_RECORD key_down(WORD vk, wchar_t typed = 0, DWORD state = 0) {
  KEY_EVENT_RECORD key = {};
  key.bKeyDown = TRUE;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = vk;
  key.uChar.UnicodeChar = typed;
  key.dwControlKeyState = state;
  return key;
}

// An extended key gets a 00 in front, as DOS programs read it in two bytes. That keeps code 51h as
// an extended key, "00 51", apart from the character 51h, "51".
std::string shown(DosKey key) {
  char text[16];
  switch (key.kind) {
    case DosKey::Kind::none:
      return "none";
    case DosKey::Kind::unmapped:
      return "unmapped";
    case DosKey::Kind::character:
      snprintf(text, sizeof text, "%02X", key.code);
      return text;
    case DosKey::Kind::extended:
      snprintf(text, sizeof text, "00 %02X", key.code);
      return text;
  }
  // Every case returns, so only a kind outside the four gets here, and "?" matches no row of the
  // table.
  return "?";
}

// ESC and the special keys come with no character: the virtual key decides, as
// the PC's scan codes have it, with Shift, Ctrl and Alt.
TEST(ConsoleKeys, GivesThePcKeyOfEachVirtualKey) {
  struct Case {
    const char* what;
    KEY_EVENT_RECORD key;
    std::string bytes;
  };
  // AltGr arrives as right Alt with left Ctrl, so that pair must give the typed character, @ =
  // 40h, and not an Alt key. The rows with virtual key 0 leave only the character to go by: U+00E9
  // is 82h in CP437, the euro sign has no code there, and a lone surrogate is no character at all.
  const Case cases[] = {
      {"ESC", key_down(VK_ESCAPE), "1B"},
      {"ESC with a character", key_down(VK_ESCAPE, 0x1B), "1B"},
      {"Enter", key_down(VK_RETURN, L'\r'), "0D"},
      {"Backspace", key_down(VK_BACK, 0x08), "08"},
      {"F1", key_down(VK_F1), "00 3B"},
      {"F7", key_down(VK_F7), "00 41"},
      {"F8", key_down(VK_F8), "00 42"},
      {"F12", key_down(VK_F12), "00 86"},
      {"Shift-F1", key_down(VK_F1, 0, SHIFT_PRESSED), "00 54"},
      {"Ctrl-F2", key_down(VK_F2, 0, LEFT_CTRL_PRESSED), "00 5F"},
      {"Alt-F3", key_down(VK_F3, 0, RIGHT_ALT_PRESSED), "00 6A"},
      {"Home", key_down(VK_HOME), "00 47"},
      {"End", key_down(VK_END), "00 4F"},
      {"PgUp", key_down(VK_PRIOR), "00 49"},
      {"PgDn", key_down(VK_NEXT), "00 51"},
      {"Up", key_down(VK_UP), "00 48"},
      {"Down", key_down(VK_DOWN), "00 50"},
      {"Ctrl-PgDn", key_down(VK_NEXT, 0, RIGHT_CTRL_PRESSED), "00 76"},
      {"Shift-Tab", key_down(VK_TAB, L'\t', SHIFT_PRESSED), "00 0F"},
      {"Tab", key_down(VK_TAB, L'\t'), "09"},
      {"Alt-F", key_down('F', L'f', LEFT_ALT_PRESSED), "00 21"},
      {"Alt-H", key_down('H', L'h', LEFT_ALT_PRESSED), "00 23"},
      {"Alt-Shift-H", key_down('H', L'H', LEFT_ALT_PRESSED | SHIFT_PRESSED), "00 23"},
      {"AltGr-Q types its character", key_down('Q', L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       "40"},
      {"a letter", key_down('F', L'f'), "66"},
      {"a digit", key_down('7', L'7'), "37"},
      {"Ctrl-C", key_down('C', 0x03, LEFT_CTRL_PRESSED), "03"},
      {"a letter CP437 has", key_down(0, L'\u00e9'), "82"},
      {"a character CP437 lacks", key_down(0, L'\u20ac'), "unmapped"},
      {"half of a character beyond the BMP", key_down(0, L'\xDE00'), "none"},
      {"Shift alone", key_down(VK_SHIFT), "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(dos_key(c.key)), c.bytes) << c.what;
  }
}

TEST(ConsoleKeys, IgnoresReleases) {
  // The same event gives 1B while bKeyDown is set, so the none here comes from the release alone.
  KEY_EVENT_RECORD key = key_down(VK_ESCAPE);
  key.bKeyDown = FALSE;
  EXPECT_EQ(dos_key(key).kind, DosKey::Kind::none);
}

}  // namespace
}  // namespace docwrap

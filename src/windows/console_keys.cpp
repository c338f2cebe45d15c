/*
 * Translates one console key event into the DOS key it stands for: an extended scan code, a CP437
 * character, or a mark that the character has no CP437 byte. The tests run from the most specific
 * to the most general, and the first match wins, so the typed character is consulted only when the
 * key itself decides nothing.
 */
#include "windows/console_keys.h"

#include "pc/cp437.h"
#include "pc/key_code.h"
#include "pc/pc_keys.h"

namespace docwrap {

namespace {

using namespace pc_keys;

struct VirtualKey {
  WORD vk;
  PcKey key;
};

constexpr VirtualKey kSpecialKeys[] = {
    {VK_F1, kF[0]},       {VK_F2, kF[1]},       {VK_F3, kF[2]},      {VK_F4, kF[3]},
    {VK_F5, kF[4]},       {VK_F6, kF[5]},       {VK_F7, kF[6]},      {VK_F8, kF[7]},
    {VK_F9, kF[8]},       {VK_F10, kF[9]},      {VK_F11, kF[10]},    {VK_F12, kF[11]},
    {VK_UP, kUp},         {VK_DOWN, kDown},     {VK_LEFT, kLeft},    {VK_RIGHT, kRight},
    {VK_HOME, kHome},     {VK_END, kEnd},       {VK_PRIOR, kPageUp}, {VK_NEXT, kPageDown},
    {VK_INSERT, kInsert}, {VK_DELETE, kDelete}, {VK_CLEAR, kCentre},
};

// Keys whose character the console gives as 0 or not at all.
constexpr struct {
  WORD vk;
  uint8_t byte;
} kPlainKeys[] = {{VK_ESCAPE, kEsc}, {VK_RETURN, 0x0D}, {VK_BACK, 0x08}};

constexpr DWORD kAlt = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

DosKey extended(uint8_t scan_code) {
  return {DosKey::Kind::extended, scan_code};
}

}  // namespace

DosKey dos_key(const KEY_EVENT_RECORD& key) {
  // Only presses produce keys; a release yields an empty DosKey.
  if (!key.bKeyDown) return {};
  const DWORD state = key.dwControlKeyState;
  const bool alt = (state & kAlt) != 0;
  const bool ctrl = (state & kCtrl) != 0;
  const bool shift = (state & SHIFT_PRESSED) != 0;
  for (const VirtualKey& special : kSpecialKeys) {
    if (special.vk == key.wVirtualKeyCode) {
      return extended(scan_code(special.key, shift, ctrl, alt));
    }
  }
  if (key.wVirtualKeyCode == VK_TAB && shift) return extended(scan::back_tab);
  // Ctrl with Alt is AltGr on many keyboards: its character counts, not the letter.
  if (alt && !ctrl && key.wVirtualKeyCode >= 'A' && key.wVirtualKeyCode <= 'Z') {
    // Virtual key codes of letters equal their capitals, so Alt-C reads index 2.
    return extended(scan::letters[key.wVirtualKeyCode - 'A']);
  }
  // Tested ahead of the typed character, so Backspace gives 08h and Enter 0Dh whatever Ctrl makes
  // of them.
  for (const auto& plain : kPlainKeys) {
    if (plain.vk == key.wVirtualKeyCode) return {DosKey::Kind::character, plain.byte};
  }
  const wchar_t typed = key.uChar.UnicodeChar;
  // Shift, Ctrl or Alt pressed alone ends here, since such a key types nothing.
  if (typed == 0) return {};
  // A character beyond the BMP comes in two halves; CP437 has none of them.
  if (typed >= 0xDC00 && typed <= 0xDFFF) return {};
  uint8_t byte = 0;
  // Control characters bypass the CP437 lookup and keep their value: Ctrl-C stays 03h, Tab 09h.
  if (typed < 0x20) return {DosKey::Kind::character, static_cast<uint8_t>(typed)};
  if (!unicode_to_cp437(static_cast<char32_t>(typed), byte)) return {DosKey::Kind::unmapped, 0};
  return {DosKey::Kind::character, byte};
}

}  // namespace docwrap

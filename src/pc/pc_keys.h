// The PC's special keys with the scan codes each gives alone and with Shift,
// Ctrl or Alt held: one table for every key source (terminal, console).
#pragma once

#include <cstdint>

#include "pc/key_code.h"

namespace docwrap {

struct PcKey {
  uint8_t plain, shift, ctrl, alt;
};

namespace pc_keys {
inline constexpr PcKey kF[12] = {
    {scan::f1, 0x54, 0x5E, 0x68},  {scan::f2, 0x55, 0x5F, 0x69},  {scan::f3, 0x56, 0x60, 0x6A},
    {scan::f4, 0x57, 0x61, 0x6B},  {scan::f5, 0x58, 0x62, 0x6C},  {scan::f6, 0x59, 0x63, 0x6D},
    {scan::f7, 0x5A, 0x64, 0x6E},  {scan::f8, 0x5B, 0x65, 0x6F},  {scan::f9, 0x5C, 0x66, 0x70},
    {scan::f10, 0x5D, 0x67, 0x71}, {scan::f11, 0x87, 0x89, 0x8B}, {scan::f12, 0x88, 0x8A, 0x8C},
};
inline constexpr PcKey kUp{scan::up, scan::up, 0x8D, 0x98};
inline constexpr PcKey kDown{scan::down, scan::down, 0x91, 0xA0};
inline constexpr PcKey kRight{scan::right, scan::right, 0x74, 0x9D};
inline constexpr PcKey kLeft{scan::left, scan::left, 0x73, 0x9B};
inline constexpr PcKey kHome{scan::home, scan::home, 0x77, 0x97};
inline constexpr PcKey kEnd{scan::end, scan::end, 0x75, 0x9F};
inline constexpr PcKey kPageUp{scan::page_up, scan::page_up, 0x84, 0x99};
inline constexpr PcKey kPageDown{scan::page_down, scan::page_down, 0x76, 0xA1};
inline constexpr PcKey kInsert{scan::insert, scan::insert, 0x92, 0xA2};
inline constexpr PcKey kDelete{scan::del, scan::del, 0x93, 0xA3};
inline constexpr PcKey kCentre{scan::centre, scan::centre, 0x8F, scan::centre};
inline constexpr PcKey kBackTab{scan::back_tab, scan::back_tab, scan::back_tab, scan::back_tab};
inline constexpr PcKey kNone{0, 0, 0, 0};
}  // namespace pc_keys

// The scan code of the key with these modifiers held: Alt wins over Ctrl, Ctrl over Shift.
inline constexpr uint8_t scan_code(const PcKey& key, bool shift, bool ctrl, bool alt) {
  return alt ? key.alt : ctrl ? key.ctrl : shift ? key.shift : key.plain;
}

}  // namespace docwrap

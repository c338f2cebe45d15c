// How the fuzz inputs are laid out. load_and_view: an options byte, a script
// length, the key script, then the bytes handed to the loader as a whole file.
// build_input: an options byte, then the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace docwrap::fuzz {

// Bits of the options byte.
inline constexpr uint8_t kTailMask = 0x07;  // which command tail, see kTails
inline constexpr uint8_t kNoMouse = 0x08;
inline constexpr uint8_t kMono = 0x10;
inline constexpr uint8_t kStdoutRedirected = 0x20;
inline constexpr uint8_t kPrinterFails = 0x40;
inline constexpr uint8_t kCreatesFail = 0x80;

inline constexpr const char* kTails[8] = {"", " /s", " /p", " /c", " /h", " /x", " /S /P", "/p"};

// Script bytes: the high nibble picks an action, the low nibble its argument.
enum Action : uint8_t {
  kKnownKey = 0x0,      // 0..F: kKnownKeys
  kMoreKnownKey = 0x1,  // 0..F: kKnownKeys, the second half
  kDigit = 0x2,         // '0' + argument % 10: the page prompt
  kLetter = 0x3,        // kLetters: commands, find text, answers to questions
  kControl = 0x4,       // kControlBytes: Enter, Backspace, ESC, ...
  kRawChar = 0x5,       // the next script byte as a character key
  kRawExtended = 0x6,   // 00h and the next script byte as its scan code
  kMouseButton = 0x7,   // bit 0 the button; bits 1-2 press, release, click, click
  kMouseMove = 0x8,     // the next byte as signed dx, argument - 8 as rows of dy
  kIdle = 0x9,          // one poll in which nothing happens
};

// Scan codes: F1 F2 F3 F7 F8 Alt-F Alt-H, the six movement keys (PgDn and Down
// twice: they reach further into a document), Left Right Ins Del F5 F9 F10 F12,
// 01h (the Esc key's own scan code), Y, 1Bh (counts as ESC), 79h and 59h (answer yes).
inline constexpr uint8_t kKnownKeys[32] = {
    0x3B, 0x3C, 0x3D, 0x41, 0x42, 0x21, 0x23, 0x47, 0x48, 0x49, 0x4F, 0x50, 0x51, 0x50, 0x51, 0x4B,
    0x4D, 0x52, 0x53, 0x3F, 0x43, 0x44, 0x86, 0x01, 0x15, 0x1B, 0x79, 0x59, 0x47, 0x4F, 0x48, 0x3B};
// Commands, answers and the letters of the fixtures' "Line 12".
inline constexpr uint8_t kLetters[16] = {'f', 'F', 'r', 'R', 'y', 'Y', 'n', 'N',
                                         'L', 'i', 'n', 'e', ' ', '1', '2', 'z'};
inline constexpr uint8_t kControlBytes[16] = {0x0D, 0x08, 0x1B, 0x09, 0x20, 0x00, 0xFF, 0x7F,
                                              0x80, 0xE0, 0xE1, 0xE2, 0x0A, 0x07, 0x03, 0xFE};

// Bits of build_input's options byte; the text follows it.
inline constexpr uint8_t kBuildCp437 = 0x01;
inline constexpr uint8_t kBuildNoMarkup = 0x02;
inline constexpr uint8_t kBuildOtherMarkers = 0x04;
inline constexpr uint8_t kBuildNoWrap = 0x08;
inline constexpr uint8_t kBuildChosenMarkers = 0x10;  // as --marker-x or --like give them
inline constexpr uint8_t kBuildStrict = 0x20;
inline constexpr uint8_t kBuildReplace = 0x40;  // --replace ?

// Builds one load_and_view input, for the seed generator.
inline std::vector<uint8_t> make_input(uint8_t options, const std::vector<uint8_t>& script,
                                       const std::vector<uint8_t>& file) {
  std::vector<uint8_t> input{options, static_cast<uint8_t>(script.size())};
  input.insert(input.end(), script.begin(), script.begin() + (script.size() & 0xFF));
  input.insert(input.end(), file.begin(), file.end());
  return input;
}

}  // namespace docwrap::fuzz

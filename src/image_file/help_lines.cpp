#include <optional>
#include <stdexcept>
#include <string_view>

#include "image_file/image_file.h"
#include "pc/cp437.h"
#include "pc/utf8.h"

namespace docwrap {

namespace {

// Written as the reader sees them; stored as CP437 bytes. docwrap's own box names
// every key of the viewer and says what the F2 and F3 marks are.
// clang-format off
constexpr const char* kDocwrapHelpBox[kHelpLines] = {
    "┌─────── HELP FOR THIS DOCUMENT ──────┐",
    "│   Press ESC to Return to Document   │",
    "├─────────────────────────────────────┤",
    "│ F2 / F3 : Next Place Marked F2/F3   │",
    "│ F, F7   : Find Word or Phrase       │",
    "│ R, F8   : Repeat Find               │",
    "│ PgUp/Dn : Up or Down a Screen       │",
    "│ Up/Dn   : Up or Down a Line         │",
    "│ Home/End: First or Last Page        │",
    "│ 0-9     : Go to Page #              │",
    "│ Alt-H   : Print the Document        │",
    "│ Alt-F   : Save as Text (Clone)      │",
    "│ Mouse   : Click = Down a Screen     │",
    "│           Move  = Up or Down a Line │",
    "│ ESC     : Exit (or Right Click)     │",
    "└─────────────────────────────────────┘",
};

// The box that documents made in the original format carry.
constexpr const char* kOriginalHelpBox[kHelpLines] = {
    "┌────── HELP SCREEN FOR DOCUMENT ─────┐",
    "│   Press ESC to Return to Document   │",
    "├─────────────────────────────────────┤",
    "│ F1    :  Help       (This Screen )  │",
    "│ F2    :  Registration Information   │",
    "│ F3    :  Vendor Information         │",
    "│ F, F7 :  Find Word or Phrase        │",
    "│ R, F8 :  Repeat Find                │",
    "│ PgUp  :  Up a Screen                │",
    "│ PgDn  :  Down a Screen              │",
    "│ UpKey :  Up a Line                  │",
    "│ DnKey :  Down a Line                │",
    "│ Alt-H :  Hardcopy (print document)  │",
    "│ (0-9) :  Go to page #               │",
    "│ ESC   :  Exit to DOS                │",
    "└─────────────────────────────────────┘",
};
// clang-format on

// The lines above are UTF-8; only code points with a CP437 glyph occur in them.
std::string utf8_to_cp437(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const std::optional<char32_t> code = decode_next(text, at);
    uint8_t byte = 0;
    if (!code || !unicode_to_cp437(*code, byte)) {
      throw std::logic_error("help box text has a character outside CP437");
    }
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

HelpLines build_help_lines(const char* const (&box)[kHelpLines]) {
  HelpLines lines;
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = utf8_to_cp437(box[i]);
  return lines;
}

}  // namespace

const HelpLines& default_help_lines() {
  static const HelpLines lines = build_help_lines(kDocwrapHelpBox);
  return lines;
}

const HelpLines& original_help_lines() {
  static const HelpLines lines = build_help_lines(kOriginalHelpBox);
  return lines;
}

DocumentParams::DocumentParams() : help_lines(default_help_lines()) {}

}  // namespace docwrap

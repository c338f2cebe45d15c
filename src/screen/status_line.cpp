#include "viewer/viewer.h"

namespace docwrap {

namespace {

constexpr uint8_t kStatusColumns = 79;

// 18h and 19h are the arrow glyphs for Up and Down.
constexpr uint8_t kNormalStatusText[] =
    " ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  "
    "\x18\x19"
    "  PgDn   ";
constexpr uint8_t kPauseStatusText[] =
    " Press Any Key to Continue                                         ESC to Quit ";

static_assert(text_length(kNormalStatusText) == kStatusColumns);
static_assert(text_length(kPauseStatusText) == kStatusColumns);

}  // namespace

// One BIOS call and one cursor move per character: the BIOS write does not advance.
void Viewer::draw_status_line() {
  const uint8_t* text = settings.pause_mode != 0 ? kPauseStatusText : kNormalStatusText;
  for (uint8_t column = 0; column < kStatusColumns; ++column) {
    set_cursor(kStatusRow, column);
    pc.write_char_attr(text[column], doc.status_attr());
  }
}

void Viewer::redraw_status_line() {
  draw_status_line();
  set_cursor(kStatusRow, kFindLabelColumn);
}

}  // namespace docwrap

#include "viewer/viewer.h"

namespace docwrap {

namespace {

// The window is one row taller and two columns wider than the box.
constexpr uint8_t kWindowBottom = kHelpLines;
constexpr uint8_t kWindowRight = kHelpLineWidth + 1;
constexpr uint8_t kMonoWindowAttr = 0x0F;
constexpr KeyCode kHelpAnswer = 0x0000;  // an extended key that moves nothing

}  // namespace

// Shows the document's help box until ESC or the right button; the page under it
// is not saved but drawn afresh at page_top. Gives the answer key 0000h.
KeyCode Viewer::show_help() {
  const uint8_t attr = settings.video_segment == kColourSegment ? doc.attr_c() : kMonoWindowAttr;
  pc.scroll_window_up(0, 0, kWindowBottom, kWindowRight, attr);
  set_cursor(0, 0);
  // One write of the whole text: copied out first, since the image is read byte by byte.
  for (uint16_t i = 0; i < kHelpTextSize; ++i) scratch_buffer[i] = doc.byte(kHelpTextAt + i);
  write_stdout(scratch_buffer, kHelpTextSize);
  while (low_byte(read_key()) != kEsc) {
  }
  view.restore_page = 1;
  return kHelpAnswer;
}

}  // namespace docwrap

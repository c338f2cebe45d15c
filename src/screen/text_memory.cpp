#include "viewer/viewer.h"

namespace docwrap {

namespace {
constexpr uint16_t kEgaPreset = 0x0010;
constexpr uint16_t kPageCells = kPageLines * kScreenColumns;
constexpr uint8_t kLastRow = kScreenRows - 1;
constexpr uint8_t kLastPageRow = kPageLines - 1;
constexpr uint8_t kLastColumn = kScreenColumns - 1;
constexpr uint8_t kModeControlBrightBackgrounds = 0x09;
}  // namespace

// Returns as soon as the retrace bit reads set, even in the middle of a retrace.
void Viewer::wait_retrace() {
  while ((pc.in_port(kStatusPort) & kRetraceBit) == 0) {
  }
}

void Viewer::choose_video_segment() {
  uint16_t ega = pc.ega_information(kEgaPreset);
  if (ega != kEgaPreset) {
    settings.video_segment = (ega >> 8) == 0 ? kColourSegment : kMonoSegment;
    return;
  }
  settings.video_segment = is_mono_equipment(pc.equipment_list()) ? kMonoSegment : kColourSegment;
}

void Viewer::full_clear() {
  wait_retrace();
  pc.fill_cells(settings.video_segment, 0, kTextCells, Cell{' ', settings.clear_attr});
  pc.set_border_colour(static_cast<uint8_t>(settings.clear_attr >> 4));
  pc.out_port(kModeControlPort, kModeControlBrightBackgrounds);
}

void Viewer::clear_screen() {
  pc.scroll_window_up(0, 0, kLastRow, kLastColumn, settings.clear_attr);
}

void Viewer::clear_page_area() {
  if (settings.direct_video == 0) {
    pc.scroll_window_up(0, 0, kLastPageRow, kLastColumn, settings.clear_attr);
    return;
  }
  if (settings.retrace_wait != 0) wait_retrace();
  // Character 00h in text_attr, not clear_attr: the blank rows under a short page.
  pc.fill_cells(settings.video_segment, 0, kPageCells, Cell{0x00, doc.text_attr()});
}

}  // namespace docwrap

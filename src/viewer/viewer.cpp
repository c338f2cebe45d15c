#include "viewer/viewer.h"

namespace docwrap {

Viewer::Viewer(Pc& pc_, DocImage doc_)
    : pc(pc_),
      doc(doc_),
      page_field{3, 0, {}, '0', '9', 0},
      // Every character CP437 has, ü (81h) as much as u; the marks among them ring the bell.
      find_field{12, 0, {}, 0x20, 0xFF, 1},
      scratch_buffer{} {}

void Viewer::run() {
  detect_mouse();
  save_cursor_shape();
  init_viewer();
  for (;;) {
    draw_turn();
    if (handle_key()) exit_viewer();
  }
}

void Viewer::draw_turn() {
  if (view.redraw != 0) {
    view.page_top = view.next_line;
    render_page();
  }
  paint_highlight();
}

void Viewer::detect_mouse() {
  if (pc.mouse_reset() != kMouseDriverInstalled) return;
  settings.mouse_present = 1;
  pc.mouse_motion();  // zeroes the counters; what they held is dropped
}

void Viewer::init_viewer() {
  hide_cursor();
  choose_video_segment();
  parse_command_line();
  if (settings.video_segment == kColourSegment) {
    settings.clear_attr = doc.text_attr();
    full_clear();
  } else {
    clear_screen();
  }
  draw_status_line();
}

}  // namespace docwrap

#include "viewer/viewer.h"

namespace docwrap {

// Every line tab-expanded and ended by CR LF; next_line counts the lines written.
void Viewer::write_document(uint16_t handle) {
  DocPos record = doc.seek_line(0);
  do {
    LineRecord line = doc.read_record(record);
    Expanded expanded = expand_tabs(line.text, line.length);
    view.next_line = add16(view.next_line, 1);
    if (expanded.count != 0) write_all(handle, scratch_buffer, expanded.count);
    // Checked like the text: a lost line end is lost data too.
    write_all(handle, kCrLf, text_length(kCrLf));
    record = expanded.next;
  } while (view.next_line != doc.line_count());
}

// A short write (a full disk, a closed pipe) loses data just as a failed one does.
void Viewer::write_all(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  WriteResult result = pc.write_handle(handle, bytes, count);
  if (!result.ok || result.written != count) write_error();
}

}  // namespace docwrap

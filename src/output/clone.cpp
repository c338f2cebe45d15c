#include "image/doc_image.h"
#include "pc/clone_name.h"
#include "viewer/viewer.h"

namespace docwrap {

namespace {
constexpr uint8_t kCloneQuestion[] =
    "This will \"Clone\" a Text Copy of the file.  Do you wish to continue?";
constexpr uint8_t kQuestionRow = 10;
constexpr uint8_t kQuestionColumn = 5;
}  // namespace

// The answer key goes back unchanged: ESC ends the viewer, a movement key moves.
KeyCode Viewer::clone_document() {
  clear_page_area();
  set_cursor(kQuestionRow, kQuestionColumn);
  write_stdout(kCloneQuestion, text_length(kCloneQuestion));
  KeyCode answer = read_key();
  uint8_t low = low_byte(answer);
  if (low == 'Y' || low == 'y') write_clone_file();
  view.redraw = 1;
  view.restore_page = 1;
  return answer;
}

// The name comes from the document, so it may only name a plain file here.
void Viewer::write_clone_file() {
  const CloneNameField name = doc.clone_name();
  if (!is_plain_file_name(name.bytes, kCloneNameSize)) write_error();
  CreateResult created = pc.create_file(reinterpret_cast<const char*>(name.bytes));
  if (!created.ok) write_error();
  view.next_line = 0;
  write_document(created.handle);
  // What a failed close loses is lost data too.
  if (!pc.close_handle(created.handle)) write_error();
}

}  // namespace docwrap

#include "viewer/viewer.h"

namespace docwrap {

namespace {
constexpr uint8_t kWriteErrorText[] = "DOS Write Error.\r\n";
}  // namespace

void Viewer::exit_viewer() {
  clear_screen();
  redraw_status_line();
  reset_screen_and_end();
}

void Viewer::reset_screen_and_end() {
  settings.clear_attr = 0x07;
  full_clear();
  end_program(0);
}

void Viewer::end_program(uint8_t exit_code) {
  show_cursor();
  pc.end_program(exit_code);
  __builtin_unreachable();  // the compiler does not carry [[noreturn]] through a virtual call
}

// The screen is left as it is; the failure is reported in the exit status too.
void Viewer::write_error() {
  write_stdout(kWriteErrorText, text_length(kWriteErrorText));
  end_program(kWriteErrorExitCode);
}

}  // namespace docwrap

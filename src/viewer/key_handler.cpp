#include "viewer/viewer.h"

namespace docwrap {

namespace {
bool is_digit(KeyCode key) {
  return low_byte(key) >= '0' && low_byte(key) <= '9';
}
}  // namespace

// One key, in a fixed order of tests; true when the viewer is to end.
bool Viewer::handle_key() {
  view.redraw = 1;
  KeyCode key = read_key();
  bool search_requested = false;
  if (settings.pause_mode == 0) key = dispatch_command(key, search_requested);
  if (search_requested) {
    store_top(run_search());
    return false;
  }
  clear_match_state();
  if (low_byte(key) == kEsc) return true;

  if (settings.pause_mode != 0) {
    if (view.next_line >= doc.line_count()) reset_screen_and_end();
    store_top(validate_top(view.next_line));
    return false;
  }

  if (!is_extended(key)) {
    if (view.restore_page != 0) {
      view.restore_page = 0;
      store_top(view.page_top);
      return false;
    }
    view.redraw = 0;
    if (is_digit(key)) {
      page_prompt(key);
    } else {
      drop_key();
    }
    store_top(view.next_line);
    return false;
  }

  store_top(movement_top(low_byte(key)));
  return false;
}

// Commands run outside pause mode; every other key passes through unchanged.
KeyCode Viewer::dispatch_command(KeyCode key, bool& search_requested) {
  if (is_extended(key)) {
    switch (low_byte(key)) {
      case scan::f1:
        return show_help();
      case scan::alt_f:
        return clone_document();
      case scan::alt_h:
        return print_document();
      case scan::f7:
        find_prompt();
        search_requested = true;
        break;
      case scan::f8:
        repeat_find();
        search_requested = true;
        break;
      case scan::f2:
        marker_jump(0x00);
        search_requested = true;
        break;
      case scan::f3:
        marker_jump(0xFF);
        search_requested = true;
        break;
      default:
        break;
    }
    return key;
  }
  switch (low_byte(key)) {
    case 'F':
    case 'f':
      find_prompt();
      search_requested = true;
      break;
    case 'R':
    case 'r':
      repeat_find();
      search_requested = true;
      break;
    default:
      break;
  }
  return key;
}

}  // namespace docwrap

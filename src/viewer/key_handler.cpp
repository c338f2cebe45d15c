#include "viewer/viewer.h"

namespace docwrap {

namespace {

enum class Command : uint8_t { find, repeat, marker_f2, marker_f3, help, clone, print };

// The keys that are commands outside pause mode: an extended key by its scan code,
// a character by its low byte.
struct CommandKey {
  bool extended;
  uint8_t code;
  Command command;
};

constexpr CommandKey kCommandKeys[] = {
    {true, scan::f7, Command::find},      {false, 'F', Command::find},
    {false, 'f', Command::find},          {true, scan::f8, Command::repeat},
    {false, 'R', Command::repeat},        {false, 'r', Command::repeat},
    {true, scan::f2, Command::marker_f2}, {true, scan::f3, Command::marker_f3},
    {true, scan::f1, Command::help},      {true, scan::alt_f, Command::clone},
    {true, scan::alt_h, Command::print},
};

constexpr uint8_t kMovementKeys[] = {scan::page_down, scan::page_up, scan::up,
                                     scan::down,      scan::home,    scan::end};

bool is_movement(KeyCode key) {
  if (!is_extended(key)) return false;
  for (uint8_t scan_code : kMovementKeys) {
    if (low_byte(key) == scan_code) return true;
  }
  return false;
}

bool is_digit(KeyCode key) {
  return low_byte(key) >= '0' && low_byte(key) <= '9';
}

}  // namespace

// One key, in a fixed order of tests; true when the viewer is to end.
bool Viewer::handle_key() {
  view.redraw = 1;
  Dispatched dispatched{Dispatch::passed, read_key()};
  if (settings.pause_mode == 0) dispatched = dispatch_command(dispatched.key);
  if (dispatched.what == Dispatch::search) {
    store_top(run_search());
    return false;
  }
  const KeyCode key = dispatched.key;
  clear_match_state();
  if (low_byte(key) == kEsc) return true;

  if (settings.pause_mode != 0) {
    if (view.next_line >= doc.line_count()) reset_screen_and_end();
    store_top(validate_top(view.next_line));
    return false;
  }
  if (is_movement(key)) {
    store_top(movement_top(low_byte(key)));
    return false;
  }
  // Any other key after a dialog only brings the page back; otherwise nothing is drawn.
  if (view.restore_page != 0) {
    view.restore_page = 0;
    store_top(view.page_top);
    return false;
  }
  view.redraw = 0;
  if (is_extended(key)) {
    store_top(view.page_top);
  } else {
    if (is_digit(key)) {
      page_prompt();
    } else {
      drop_key();
    }
    store_top(view.next_line);
  }
  return false;
}

// Runs the command a key stands for outside pause mode; every other key passes.
Viewer::Dispatched Viewer::dispatch_command(KeyCode key) {
  for (const CommandKey& entry : kCommandKeys) {
    if (entry.extended != is_extended(key) || entry.code != low_byte(key)) continue;
    switch (entry.command) {
      case Command::find:
        find_prompt();
        return {Dispatch::search, key};
      case Command::repeat:  // the state the last search left is the whole of a repeat
        return {Dispatch::search, key};
      case Command::marker_f2:
        marker_jump(kF2Mark);
        return {Dispatch::search, key};
      case Command::marker_f3:
        marker_jump(kF3Mark);
        return {Dispatch::search, key};
      case Command::help:
        return {Dispatch::answered, show_help()};
      case Command::clone:
        return {Dispatch::answered, clone_document()};
      case Command::print:
        return {Dispatch::answered, print_document()};
    }
  }
  return {Dispatch::passed, key};
}

}  // namespace docwrap

// The viewer: one object holding the document image, the PC, and the records
// of the run. Its routines are defined in the folder of their subsystem
// (screen/, viewer/, dialogs/, search/, output/).
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/doc_image.h"
#include "pc/key_code.h"
#include "pc/pc.h"
#include "pc/word.h"
#include "viewer/shared_texts.h"

namespace docwrap {

// Navigation state; line numbers are 0-based and wrap in 16 bits.
struct ViewState {
  // Before a render the proposed top line; after it the line behind the last drawn.
  uint16_t next_line = 0;
  uint16_t page_top = 0;
  uint8_t redraw = 1;
  // A dialog drew over the page: the next non-movement key draws it again.
  uint8_t restore_page = 0;
};

// Where the find label begins on the status row; redrawing the status line leaves the
// cursor there.
inline constexpr uint8_t kFindLabelColumn = 34;

// Run options and adapter facts.
struct Settings {
  uint8_t direct_video = 1;
  uint8_t retrace_wait = 0;
  uint8_t pause_mode = 0;
  uint8_t mouse_present = 0;
  uint16_t video_segment = 0;
  uint8_t clear_attr = 0x07;
  uint8_t saved_cursor_start = 0;
  uint8_t saved_cursor_end = 0;
};

// One status-row prompt. Bytes past count keep what an earlier entry left.
struct InputField {
  uint8_t max;
  uint8_t count;
  uint8_t buffer[12];
  uint8_t lowest;
  uint8_t highest;
  // 1: the document's marker bytes and F2/F3 marks ring the bell, as they cannot be its text.
  uint8_t text_only;
};

// Find, repeat and the marker jumps. The search text ("pattern") is the count
// and buffer of find_field.
struct SearchState {
  uint16_t search_pos = 0;
  uint16_t search_end = 0;
  uint16_t wrap_end = 0;
  uint8_t wrap_pending = 0;
  uint8_t match_row = 0;
  uint8_t match_col = 0;
  uint8_t highlight_on = 0;
  uint8_t marker_search = 0;
};

// What expand_tabs gives back: the expanded length and the position behind the line.
struct Expanded {
  uint16_t count;
  DocPos next;
};

// What render_line gives back: the position behind the record and the running attribute.
struct RenderedLine {
  DocPos next;
  uint8_t attr;
};

// match_in_line's answer: the byte index of the first occurrence, if any.
struct LineMatch {
  bool found;
  uint8_t index;
};

class Viewer {
 public:
  static constexpr uint16_t kScratchSize = kMaxRecordLength * kTabWidth;  // 255 TABs: 2040

  Viewer(Pc& pc, DocImage doc);

  // Start-up, then the main loop; ends only through end_program.
  [[noreturn]] void run();

  // --- Records of the run, public so that tests can look at them.
  Pc& pc;
  DocImage doc;
  ViewState view;
  Settings settings;
  SearchState search;
  InputField page_field;
  InputField find_field;
  uint8_t scratch_buffer[kScratchSize];

  // --- Screen (screen/).
  void save_cursor_shape();
  void hide_cursor();
  void show_cursor();
  void set_cursor(uint8_t row, uint8_t column);
  void wait_retrace();
  void choose_video_segment();
  void full_clear();
  void clear_screen();
  void clear_page_area();
  void draw_status_line();
  void redraw_status_line();
  void render_page();
  RenderedLine render_line(DocPos record, uint16_t cell, uint8_t attr);
  Expanded expand_tabs(DocPos text, uint16_t length);
  void write_stdout(const uint8_t* bytes, uint16_t count);

  // --- Viewer loop and navigation (viewer/).
  void detect_mouse();
  void init_viewer();
  // A turn of the main loop before its key: the page if asked for, then the highlight.
  void draw_turn();
  KeyCode read_key();
  bool handle_key();  // true: exit requested
  // What dispatch_command did: no command, a search set up for handle_key to run, or a
  // dialog run whose answer key replaces the key read.
  enum class Dispatch : uint8_t { passed, search, answered };
  struct Dispatched {
    Dispatch what;
    KeyCode key;
  };
  Dispatched dispatch_command(KeyCode key);
  uint16_t validate_top(uint16_t proposed) const;
  void store_top(uint16_t proposed);
  void clear_match_state();
  void drop_key();
  uint16_t movement_top(uint8_t scan_code);  // the top line for one of the six movement keys
  [[noreturn]] void exit_viewer();
  [[noreturn]] void reset_screen_and_end();
  [[noreturn]] void end_program(uint8_t exit_code = 0);

  // --- Command line and hard copy (viewer/).
  void parse_command_line();
  [[noreturn]] void usage_error();
  [[noreturn]] void hard_copy_mode();
  // A write to the printer or the clone file that failed or fell short.
  [[noreturn]] void write_error();

  // --- Help, prompts and go to page (dialogs/).
  KeyCode show_help();
  bool prompt_input(InputField& field);  // true: cancelled with ESC
  void page_prompt();
  void draw_page_label();
  uint16_t parse_page_entry();
  uint16_t page_to_line(uint16_t page);

  // --- Search (search/).
  uint16_t run_search();
  uint16_t place_match(uint16_t line, uint8_t index);  // records the match; its page's top
  LineMatch match_in_line(LineRecord line) const;
  void find_prompt();
  void marker_jump(uint8_t marker);
  void prepare_search();
  void fold_search_text();
  void paint_highlight();
  uint8_t highlight_column();

  // --- Print and clone (output/).
  void write_document(uint16_t handle);
  // Ends through write_error unless the write reports every byte written.
  void write_all(uint16_t handle, const uint8_t* bytes, uint16_t count);
  KeyCode clone_document();
  void write_clone_file();  // ends through write_error for a refused name or a failed create
  KeyCode print_document();
};

}  // namespace docwrap

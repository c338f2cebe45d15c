#include "model/pc_model.h"

#include "pc/command_tail.h"

namespace docwrap {

namespace {

// A port that nothing answers reads as all ones, as on an open bus.
constexpr uint8_t kOpenBus = 0xFF;

}  // namespace

PcModel::PcModel(TextScreen::Adapter adapter) : screen_(adapter) {
  set_command_tail("");
}

void PcModel::set_command_tail(const char* tail) {
  store_command_tail(tail, prefix_);
}

// --- Video BIOS.

// Runs that never draw (the usage error, /h) hide and show the cursor too.
void PcModel::set_cursor_shape(uint8_t start_line, uint8_t end_line) {
  ++changes_;
  screen_.set_cursor_shape(start_line, end_line);
}

void PcModel::set_cursor_position(uint8_t row, uint8_t column) {
  note_write();
  screen_.set_cursor_position(row, column);
}

CursorInfo PcModel::read_cursor() {
  return screen_.cursor();
}

void PcModel::scroll_window_up(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                               uint8_t attr) {
  note_write();
  screen_.scroll_window_up(top, left, bottom, right, attr);
}

void PcModel::write_char_attr(uint8_t ch, uint8_t attr) {
  note_write();
  screen_.write_char_attr(ch, attr);
}

void PcModel::write_char(uint8_t ch) {
  note_write();
  screen_.write_char(ch);
}

void PcModel::set_border_colour(uint8_t colour) {
  note_write();
  screen_.set_border_colour(colour);
}

uint16_t PcModel::ega_information(uint16_t preset) {
  return screen_.ega_information(preset);
}

uint16_t PcModel::equipment_list() {
  return screen_.equipment_list();
}

// --- Text memory and ports.

// Any other segment gets scratch memory, so a wrong segment shows as a blank screen.
Cell PcModel::read_cell(uint16_t segment, uint16_t cell) {
  return (segment == screen_.segment() ? screen_ : elsewhere_).cell(cell);
}

void PcModel::write_cell(uint16_t segment, uint16_t cell, Cell value) {
  note_write();
  (segment == screen_.segment() ? screen_ : elsewhere_).set_cell(cell, value);
}

void PcModel::fill_cells(uint16_t segment, uint16_t cell, uint16_t count, Cell value) {
  note_write();
  (segment == screen_.segment() ? screen_ : elsewhere_).fill_cells(cell, count, value);
}

void PcModel::write_cells(uint16_t segment, uint16_t cell, uint16_t count, const Cell* cells) {
  note_write();
  (segment == screen_.segment() ? screen_ : elsewhere_).write_cells(cell, count, cells);
}

// 3DAh and 3D8h belong to the colour adapter; a monochrome one has neither, so the
// retrace bit reads set there and a retrace wait never hangs.
uint8_t PcModel::in_port(uint16_t port) {
  bool colour = screen_.adapter() == TextScreen::Adapter::colour;
  if (colour && port == kStatusPort) return screen_.read_status_port();
  return kOpenBus;
}

void PcModel::out_port(uint16_t port, uint8_t value) {
  if (screen_.adapter() != TextScreen::Adapter::colour || port != kModeControlPort) return;
  note_write();
  screen_.write_mode_control(value);
  ++mode_writes_;
}

// --- Mouse driver.

uint16_t PcModel::mouse_reset() {
  mouse_.reset();
  return mouse_installed_ ? kMouseDriverInstalled : 0;
}

MousePressInfo PcModel::mouse_button_press(uint16_t button) {
  return mouse_.button_press(button);
}

MouseMotion PcModel::mouse_motion() {
  return mouse_.motion();
}

}  // namespace docwrap

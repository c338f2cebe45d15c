#include "dos/test_pc.h"

#include "dos/interrupt.h"

namespace docwrap {

using dos::Regs;

namespace {

constexpr uint16_t kStdinHandle = 0;
constexpr uint16_t kDumpCells = kScreenRows * kScreenColumns;
constexpr char kDumpName[] = "SCREEN.DMP";
constexpr char kPrinterName[] = "PRINTER.OUT";

}  // namespace

TestPc::TestPc() {
  input_is_file_ = (dos::device_information(kStdinHandle) & dos::kIsDevice) == 0;
}

// Past the end of a redirected file DOS keeps saying a key waits, and then
// returns junk: IOCTL 4406h is the one that tells.
void TestPc::end_if_input_used_up() {
  if (!input_is_file_) return;
  if (dos::dos({.ax = 0x4406, .bx = kStdinHandle}).al() == 0) {
    dump_screen();
    DosPc::end_program(kInputEndedExitCode);
  }
}

uint8_t TestPc::direct_char_input() {
  end_if_input_used_up();
  return DosPc::direct_char_input();
}

uint8_t TestPc::char_input() {
  end_if_input_used_up();
  return DosPc::char_input();
}

uint8_t TestPc::input_status() {
  end_if_input_used_up();
  return DosPc::input_status();
}

WriteResult TestPc::write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  if (handle != kPrinterHandle) return DosPc::write_handle(handle, bytes, count);
  if (!printer_open_) {
    CreateResult created = create_file(kPrinterName);
    if (!created.ok) return WriteResult{false, 0};
    printer_open_ = true;
    printer_handle_ = created.handle;
  }
  return DosPc::write_handle(printer_handle_, bytes, count);
}

void TestPc::end_program(uint8_t exit_code) {
  dump_screen();
  DosPc::end_program(exit_code);
}

// Text memory at the segment the equipment list names. The viewer asks the EGA
// BIOS first; on DOSBox's VGA both give B800h, or B000h on its mono adapter.
void TestPc::dump_screen() {
  const uint16_t segment = is_mono_equipment(equipment_list()) ? kMonoSegment : kColourSegment;
  uint8_t bytes[kDumpCells * 2 + 4];
  for (uint16_t cell = 0; cell < kDumpCells; ++cell) {
    Cell value = read_cell(segment, cell);
    bytes[cell * 2] = value.ch;
    bytes[cell * 2 + 1] = value.attr;
  }
  CursorInfo cursor = read_cursor();
  bytes[kDumpCells * 2] = cursor.row;
  bytes[kDumpCells * 2 + 1] = cursor.column;
  bytes[kDumpCells * 2 + 2] = cursor.start_line;
  bytes[kDumpCells * 2 + 3] = cursor.end_line;
  CreateResult dump = create_file(kDumpName);
  if (!dump.ok) return;
  DosPc::write_handle(dump.handle, bytes, sizeof bytes);
  close_handle(dump.handle);
}

}  // namespace docwrap

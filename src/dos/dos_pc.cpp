#include "dos/dos_pc.h"

#include "dos/in_segment/byte_reader.h"
#include "dos/interrupt.h"
#include "pc/click.h"
#include "pc/key_code.h"

namespace docwrap {

using dos::pair;
using dos::Regs;

namespace {

constexpr uint8_t kPage = 0;
constexpr uint16_t kMouseVectorAt = 0x33 * 4;  // in the interrupt table at 0000:0000
constexpr uint8_t kIret = 0xCF;
constexpr uint16_t kBiosData = 0x0040;
constexpr uint16_t kTimerTicksAt = 0x006C;  // a double word, counted by the BIOS
constexpr uint32_t kMsPerTick = 55;
constexpr uint16_t kLeftButton = 0;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLineFeed = 0x0A;

uint8_t far_byte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %w1, %%gs\n\tmovb %%gs:(%k2), %0"
               : "=q"(value)
               : "r"(uint32_t{segment}), "r"(uint32_t{offset}));
  return value;
}

// One move, so that no interrupt can come between the bytes: the BIOS counts its
// ticks in a timer interrupt.
uint16_t far_word(uint16_t segment, uint16_t offset) {
  uint16_t value;
  asm volatile("movw %w1, %%gs\n\tmovw %%gs:(%k2), %0"
               : "=r"(value)
               : "r"(uint32_t{segment}), "r"(uint32_t{offset}));
  return value;
}

uint32_t far_dword(uint16_t segment, uint16_t offset) {
  uint32_t value;
  asm volatile("movw %w1, %%gs\n\tmovl %%gs:(%k2), %0"
               : "=r"(value)
               : "r"(uint32_t{segment}), "r"(uint32_t{offset}));
  return value;
}

// The BIOS clock in milliseconds: its ticks come 18.2 times a second. The product
// wraps, but differences of it stay right.
uint32_t clock_ms() {
  return far_dword(kBiosData, kTimerTicksAt) * kMsPerTick;
}

uint16_t offset_of(const void* near_pointer) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(near_pointer));
}

}  // namespace

DosPc::DosPc() {
  for (uint16_t i = 0; i < kProgramPrefixSize; ++i) prefix_[i] = segment_byte<0>(i);
  const uint16_t out = dos::device_information(kStdoutHandle);
  stdout_is_console_ = (out & dos::kIsDevice) != 0 && (out & dos::kIsConsoleOutput) != 0;
}

// --- Video BIOS and adapter.

void DosPc::set_cursor_shape(uint8_t start_line, uint8_t end_line) {
  dos::video({.ax = 0x0100, .cx = pair(start_line, end_line)});
}

void DosPc::set_cursor_position(uint8_t row, uint8_t column) {
  dos::video({.ax = 0x0200, .bx = pair(kPage, 0), .dx = pair(row, column)});
}

CursorInfo DosPc::read_cursor() {
  Regs out = dos::video({.ax = 0x0300, .bx = pair(kPage, 0)});
  return CursorInfo{static_cast<uint8_t>(out.dx >> 8), static_cast<uint8_t>(out.dx),
                    static_cast<uint8_t>(out.cx >> 8), static_cast<uint8_t>(out.cx)};
}

void DosPc::scroll_window_up(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                             uint8_t attr) {
  dos::video({.ax = 0x0600, .bx = pair(attr, 0), .cx = pair(top, left), .dx = pair(bottom, right)});
}

void DosPc::write_char_attr(uint8_t ch, uint8_t attr) {
  dos::video({.ax = pair(0x09, ch), .bx = pair(kPage, attr), .cx = 1});
}

void DosPc::write_char(uint8_t ch) {
  dos::video({.ax = pair(0x0A, ch), .bx = pair(kPage, 0), .cx = 1});
}

// A byte the console would act on other than the BIOS teletype and the PC models:
// ESC begins a console escape sequence (ANSI.SYS, DOSBox), TAB is expanded, and
// DOSBox's console takes a LF without its CR as CR LF.
static bool console_acts_on(const uint8_t* bytes, uint16_t at) {
  const uint8_t byte = bytes[at];
  if (byte == kLineFeed) return at == 0 || bytes[at - 1] != '\r';
  return byte == kEsc || byte == kTab;
}

// Such a byte as the teletype shows it: LF moves down a row (scrolling at the
// bottom); ESC and TAB are glyphs at the cursor, the cell's attribute kept, the
// cursor moved on to the next column, or at the last to the next line.
void DosPc::put_console_byte(uint8_t byte) {
  if (byte == kLineFeed) {
    teletype(byte);
    return;
  }
  write_char(byte);
  const CursorInfo cursor = read_cursor();
  if (cursor.column + 1 < kScreenColumns) {
    set_cursor_position(cursor.row, static_cast<uint8_t>(cursor.column + 1));
    return;
  }
  teletype('\r');
  teletype(kLineFeed);
}

// 0Eh: a character written, the cursor moved on; BEL, BS, LF and CR act.
void DosPc::teletype(uint8_t byte) {
  dos::video({.ax = pair(0x0E, byte), .bx = pair(kPage, 0)});
}

void DosPc::set_border_colour(uint8_t colour) {
  dos::video({.ax = 0x0B00, .bx = pair(0x00, colour)});
}

uint16_t DosPc::ega_information(uint16_t preset) {
  return dos::video({.ax = 0x1200, .bx = preset}).bx;
}

uint16_t DosPc::equipment_list() {
  return dos::equipment({}).ax;
}

Cell DosPc::read_cell(uint16_t segment, uint16_t cell) {
  uint16_t word;
  asm volatile("movw %w1, %%gs\n\tmovw %%gs:(%k2), %0"
               : "=r"(word)
               : "r"(uint32_t{segment}), "r"(uint32_t{cell} * 2));
  return Cell{static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
}

void DosPc::write_cell(uint16_t segment, uint16_t cell, Cell value) {
  asm volatile("movw %w0, %%gs\n\tmovw %w1, %%gs:(%k2)"
               :
               : "r"(uint32_t{segment}), "r"(uint32_t{pair(value.attr, value.ch)}),
                 "r"(uint32_t{cell} * 2)
               : "memory");
}

// ES is the compiled code's DS again at the end.
void DosPc::fill_cells(uint16_t segment, uint16_t cell, uint16_t count, Cell value) {
  uint32_t offset = uint32_t{cell} * 2;
  uint32_t cells = count;
  asm volatile("pushw %%es\n\tmovw %w2, %%es\n\trep stosw\n\tpopw %%es"
               : "+D"(offset), "+c"(cells)
               : "r"(uint32_t{segment}), "a"(uint32_t{pair(value.attr, value.ch)})
               : "memory");
}

// The cells are in the viewer's own segment (DS); ES is DS again at the end.
void DosPc::write_cells(uint16_t segment, uint16_t cell, uint16_t count, const Cell* cells) {
  uint32_t offset = uint32_t{cell} * 2;
  uint32_t from = reinterpret_cast<uintptr_t>(cells);
  uint32_t words = count;
  asm volatile("pushw %%es\n\tmovw %w3, %%es\n\trep movsw\n\tpopw %%es"
               : "+D"(offset), "+S"(from), "+c"(words)
               : "r"(uint32_t{segment})
               : "memory");
}

uint8_t DosPc::in_port(uint16_t port) {
  uint8_t value;
  asm volatile("inb %w1, %0" : "=a"(value) : "d"(port));
  return value;
}

void DosPc::out_port(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "d"(port));
}

// --- DOS.

void DosPc::char_output(uint8_t byte) {
  if (stdout_is_console_ && console_acts_on(&byte, 0)) {
    put_console_byte(byte);
    return;
  }
  dos::dos({.ax = 0x0200, .dx = byte});
}

uint8_t DosPc::direct_char_input() {
  return dos::dos({.ax = 0x0700}).al();
}

uint8_t DosPc::char_input() {
  return dos::dos({.ax = 0x0800}).al();
}

uint8_t DosPc::input_status() {
  return dos::dos({.ax = 0x0B00}).al();
}

// A name that is a device's (NUL, PRN, CON, a driver's) opens the device: what
// the viewer writes there would be lost, printed or scattered over the screen.
CreateResult DosPc::create_file(const char* name) {
  Regs out = dos::dos({.ax = 0x3C00, .cx = 0, .dx = offset_of(name)});
  if (out.carry) return CreateResult{false, 0};
  if ((dos::device_information(out.ax) & dos::kIsDevice) != 0) {
    close_handle(out.ax);
    return CreateResult{false, 0};
  }
  return CreateResult{true, out.ax};
}

bool DosPc::close_handle(uint16_t handle) {
  return !dos::dos({.ax = 0x3E00, .bx = handle}).carry;
}

// How many bytes from bytes on lie above ESC, the most common kind: a string loop
// of four instructions a byte, where compiled C++ took twice as many on a 386.
static uint16_t bytes_above_esc(const uint8_t* bytes, uint16_t count) {
  uint32_t at = offset_of(bytes);
  uint32_t left = count;
  asm volatile(
      "jcxz 3f\n"
      "1:\tlodsb\n\t"
      "cmpb $0x1B, %%al\n\t"
      "jbe 2f\n\t"
      "loop 1b\n\t"
      "jmp 3f\n"
      "2:\tdecw %%si\n"
      "3:"
      : "+S"(at), "+c"(left)
      :
      : "eax", "cc", "memory");
  return static_cast<uint16_t>(at - offset_of(bytes));
}

WriteResult DosPc::write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  if (handle != kStdoutHandle || !stdout_is_console_) return dos_write(handle, bytes, count);
  // Runs of bytes the console shows as they are go out whole, which is much faster.
  uint16_t run = 0;
  uint16_t i = 0;
  while (i < count) {
    i = static_cast<uint16_t>(i + bytes_above_esc(bytes + i, static_cast<uint16_t>(count - i)));
    if (i == count) break;
    if (!console_acts_on(bytes, i)) {
      ++i;
      continue;
    }
    if (i > run && !dos_write(handle, bytes + run, static_cast<uint16_t>(i - run)).ok) {
      return WriteResult{false, 0};
    }
    put_console_byte(bytes[i]);
    run = ++i;
  }
  if (count > run && !dos_write(handle, bytes + run, static_cast<uint16_t>(count - run)).ok) {
    return WriteResult{false, 0};
  }
  return WriteResult{true, count};
}

WriteResult DosPc::dos_write(uint16_t handle, const uint8_t* bytes, uint16_t count) {
  Regs out = dos::dos({.ax = 0x4000, .bx = handle, .cx = count, .dx = offset_of(bytes)});
  if (out.carry) return WriteResult{false, 0};
  return WriteResult{true, out.ax};
}

void DosPc::end_program(uint8_t exit_code) {
  dos::dos({.ax = pair(0x4C, exit_code)});
  __builtin_unreachable();
}

// --- Mouse driver.

// Without a driver the vector may be null or an IRET, and calling a null vector
// would jump into the interrupt table.
uint16_t DosPc::mouse_reset() {
  const uint16_t offset = far_word(0, kMouseVectorAt);
  const uint16_t segment = far_word(0, kMouseVectorAt + 2);
  if ((offset == 0 && segment == 0) || far_byte(segment, offset) == kIret) return 0;
  return dos::mouse({.ax = 0x0000}).ax;
}

MousePressInfo DosPc::mouse_button_press(uint16_t button) {
  Regs out = dos::mouse({.ax = 0x0005, .bx = button});
  MousePressInfo info{out.ax, out.bx};
  if (button == kLeftButton && info.presses != 0) {
    info.buttons_down = buttons_after_a_click(info.buttons_down, clock_ms, [] {
      return dos::mouse({.ax = 0x0003}).bx;  // position and buttons; counts untouched
    });
  }
  return info;
}

MouseMotion DosPc::mouse_motion() {
  Regs out = dos::mouse({.ax = 0x000B});
  return MouseMotion{static_cast<int16_t>(out.cx), static_cast<int16_t>(out.dx)};
}

}  // namespace docwrap

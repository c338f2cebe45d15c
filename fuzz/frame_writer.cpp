// The frame writer against the emulator oracle: screens changed at random, on a
// terminal description with capabilities taken away, at varied sizes, in either
// locale; after every paint libvterm must show what the model does.
// Input: the type, the capabilities dropped, flags, columns and rows, then edits
// (kOps), each with its bytes; a paint ends them.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "fixtures/emulated_terminal.h"

namespace docwrap::fuzz {
namespace {

const char* const kTypes[] = {"xterm-256color",  "xterm",         "vt100",    "linux",
                              "screen",          "tmux-256color", "sun",      "cons25",
                              "oracle-no-clear", "oracle-no-csr", "oracle-8", "oracle-no-xenl",
                              "oracle-padding"};
constexpr size_t kTypeCount = sizeof kTypes / sizeof kTypes[0];

// Bits of the second byte: what the entry is made to lack.
enum Drop : uint8_t {
  kDropClear = 0x01,
  kDropErase = 0x02,  // el and ech
  kDropRegion = 0x04,
  kDropScroll = 0x08,  // ind and ri
  kDropSteps = 0x10,   // cuf, cub, cuu, cud
  kDropCursorLook = 0x20,
  kDropLineDrawing = 0x40,
  kDropScreen = 0x80,  // smcup and rmcup
};
// Bits of the third byte.
enum Flag : uint8_t {
  kUtf8 = 0x01,
  kMonoAdapter = 0x02,
  kBrightBackgrounds = 0x04,
  kFlipErase = 0x08,  // bce the other way
  kEightColours = 0x10,
  kNoColours = 0x20,
  kNoWrapAtMargin = 0x40,  // am and xenl: the bottom-right cell is written
  kNewlineReturns = 0x80,  // the terminal's output turns LF into CR LF
};
// An edit's high nibble.
enum Op : uint8_t {
  kPaint,
  kCell,         // row, column, character, attribute
  kRun,          // row, column, length, character, attribute
  kShift,        // the page's rows moved up (low bit 0) or down by 1 + (nibble >> 1), rows in blank
  kCursorAt,     // row, column
  kCursorShape,  // low bit: hidden
  kResize,       // columns, rows
  kRepaint,
  kCopyRow,  // from, to
};

struct Reader {
  const uint8_t* at;
  size_t left;
  uint8_t next() {
    if (left == 0) return 0;
    --left;
    return *at++;
  }
};

const TerminalStrings& strings_of(const char* type) {
  static std::map<std::string, TerminalStrings> probed;
  auto found = probed.find(type);
  if (found != probed.end()) return found->second;
  return probed[type] = docwrap::testing::strings_for(type);
}

TerminalStrings varied(TerminalStrings s, uint8_t drops, uint8_t flags) {
  if (drops & kDropClear) s.clear.clear();
  if (drops & kDropErase) s.clear_to_end.clear(), s.erase_characters.clear();
  if (drops & kDropRegion) s.scroll_region.clear();
  if (drops & kDropScroll) s.scroll_up.clear(), s.scroll_down.clear();
  if (drops & kDropSteps) s.right.clear(), s.left.clear(), s.up.clear(), s.down.clear();
  if (drops & kDropCursorLook) s.hide_cursor.clear(), s.show_cursor.clear();
  if (drops & kDropLineDrawing) s.line_drawing_on.clear();
  if (drops & kDropScreen) s.enter_screen.clear(), s.leave_screen.clear();
  if (flags & kFlipErase) s.erase_in_colour = !s.erase_in_colour;
  if ((flags & kEightColours) && s.colours > 8) s.colours = 8;
  if (flags & kNoColours) s.colours = 0;
  if (flags & kNoWrapAtMargin) s.wraps_at_margin = false;
  return s;
}

int clamp_columns(uint8_t byte) {
  return 72 + byte % 57;  // some below 80: the notice
}
int clamp_rows(uint8_t byte) {
  return 22 + byte % 19;
}

void put(TextScreen& model, int row, int column, uint8_t ch, uint8_t attr) {
  model.memory()[(row * TextScreen::kColumns + column) * 2] = ch;
  model.memory()[(row * TextScreen::kColumns + column) * 2 + 1] = attr;
}

// A page as the viewer draws one: lines of text and a status row.
void first_screen(TextScreen& model) {
  for (int row = 0; row < TextScreen::kRows; ++row) {
    const std::string text =
        row == TextScreen::kRows - 1 ? " ESC:Exit   F1:Help" : "Line " + std::to_string(row);
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const uint8_t ch = column < static_cast<int>(text.size()) ? text[column] : ' ';
      put(model, row, column, ch, row == TextScreen::kRows - 1 ? 0x4F : 0x1F);
    }
  }
  model.set_cursor_shape(0x20, 0x00);
}

}  // namespace
}  // namespace docwrap::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string terminfo = docwrap::testing::own_terminfo();
  if (terminfo.empty()) {
    std::fprintf(stderr, "frame_writer: tic could not compile the test's entries\n");
    std::abort();
  }
  setenv("TERMINFO", terminfo.c_str(), 1);
  unsetenv("LINES");
  unsetenv("COLUMNS");
  // Every type probed once here, so the compiled entries can go at once: libFuzzer's
  // way out runs no destructor that would remove them.
  for (const char* type : docwrap::fuzz::kTypes) {
    if (docwrap::fuzz::strings_of(type).cursor_to.empty()) {
      std::fprintf(stderr, "frame_writer: no usable entry for %s\n", type);
      std::abort();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(terminfo).parent_path(), ignored);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace docwrap;
  using namespace docwrap::fuzz;
  using docwrap::testing::Emulator;
  using docwrap::testing::FrameOracle;
  if (size < 5) return 0;
  Reader in{data, size};
  const char* type = kTypes[in.next() % kTypeCount];
  const uint8_t drops = in.next(), flags = in.next();
  int columns = clamp_columns(in.next()), rows = clamp_rows(in.next());
  const bool utf8 = (flags & kUtf8) != 0;
  std::setlocale(LC_CTYPE, utf8 ? "C.UTF-8" : "C");
  const TerminalStrings caps = varied(strings_of(type), drops, flags);
  if (caps.cursor_to.empty()) return 0;
  const bool newline_returns = (flags & kNewlineReturns) != 0;

  TextScreen model((flags & kMonoAdapter) ? TextScreen::Adapter::mono
                                          : TextScreen::Adapter::colour);
  if (flags & kBrightBackgrounds) model.write_mode_control(0x09);
  first_screen(model);
  Emulator shown(rows, columns);
  shown.feed("user@host:~$ ");
  shown.feed(caps.enter_screen + caps.enable_line_drawing);
  const FrameOracle oracle(caps, utf8);
  FrameWriter writer(caps, newline_returns);
  writer.set_size(columns, rows);
  auto paint = [&] {
    std::string bytes;
    writer.frame(model, bytes);
    shown.feed(docwrap::testing::through_line_discipline(bytes, newline_returns));
    if (rows < FrameWriter::kLeastRows || columns < FrameWriter::kLeastColumns) return;
    const std::string fault = oracle.compare(model, shown, rows, columns);
    if (fault.empty()) return;
    std::fprintf(stderr, "frame_writer: %s %dx%d %s, drops %02X flags %02X:\n%ssent: ", type,
                 columns, rows, utf8 ? "UTF-8" : "C", drops, flags, fault.c_str());
    for (unsigned char c : bytes) {
      if (c >= 0x20 && c < 0x7F) {
        std::fputc(c, stderr);
      } else {
        std::fprintf(stderr, "\\x%02X", c);
      }
    }
    std::fputc('\n', stderr);
    std::abort();
  };
  paint();
  constexpr int kRowBytes = TextScreen::kColumns * 2;
  while (in.left > 0) {
    const uint8_t op = in.next();
    const uint8_t argument = op & 0x0F;
    switch (op >> 4) {
      case kPaint:
        paint();
        break;
      case kCell: {
        const int row = in.next() % TextScreen::kRows, column = in.next() % TextScreen::kColumns;
        const uint8_t ch = in.next();
        put(model, row, column, ch, in.next());
        break;
      }
      case kRun: {
        const int row = in.next() % TextScreen::kRows, column = in.next() % TextScreen::kColumns;
        const int length = in.next() % (TextScreen::kColumns - column + 1);
        const uint8_t ch = in.next(), attr = in.next();
        for (int c = column; c < column + length; ++c) put(model, row, c, ch, attr);
        break;
      }
      case kShift: {
        const int by = 1 + (argument >> 1);
        const int kept = TextScreen::kRows - 1 - by;
        uint8_t* page = model.memory();
        if (argument & 1) {
          std::memmove(page + by * kRowBytes, page, static_cast<size_t>(kept) * kRowBytes);
          for (int r = 0; r < by; ++r) {
            for (int c = 0; c < TextScreen::kColumns; ++c) put(model, r, c, 'v', 0x1F);
          }
        } else {
          std::memmove(page, page + by * kRowBytes, static_cast<size_t>(kept) * kRowBytes);
          for (int r = kept; r < TextScreen::kRows - 1; ++r) {
            for (int c = 0; c < TextScreen::kColumns; ++c) put(model, r, c, '^', 0x1F);
          }
        }
        break;
      }
      case kCursorAt: {
        const uint8_t row = in.next() % TextScreen::kRows;
        model.set_cursor_position(row,
                                  static_cast<uint8_t>(in.next() % (TextScreen::kColumns + 1)));
        break;
      }
      case kCursorShape:
        model.set_cursor_shape((argument & 1) ? 0x20 : 0x06, 0x07);
        break;
      case kResize:
        columns = clamp_columns(in.next());
        rows = clamp_rows(in.next());
        writer.set_size(columns, rows);
        shown.resize(rows, columns);
        break;
      case kRepaint:
        writer.forget();
        break;
      case kCopyRow: {
        const int from = in.next() % TextScreen::kRows, to = in.next() % TextScreen::kRows;
        std::memmove(model.memory() + to * kRowBytes, model.memory() + from * kRowBytes, kRowBytes);
        break;
      }
      default:
        break;
    }
  }
  paint();
  return 0;
}

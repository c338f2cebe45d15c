// The DOS viewer's test build: a DosPc whose run can be compared with the same
// key script on ScriptedPc. Keys come from standard input redirected from a file;
// when that input is used up, or the program ends, the screen (4000 bytes of
// cells 0..1999) and the cursor (row, column, start and end line) are written to
// SCREEN.DMP; the printer's bytes go to PRINTER.OUT, since DOSBox has no printer.
#pragma once

#include <cstdint>

#include "dos/dos_pc.h"

namespace docwrap {

// The exit code of a run whose input ran out, as a break key would have ended it.
inline constexpr uint8_t kInputEndedExitCode = 3;

class TestPc final : public DosPc {
 public:
  TestPc();

  uint8_t direct_char_input() override;
  uint8_t char_input() override;
  uint8_t input_status() override;
  WriteResult write_handle(uint16_t handle, const uint8_t* bytes, uint16_t count) override;
  [[noreturn]] void end_program(uint8_t exit_code) override;

 private:
  void end_if_input_used_up();
  void dump_screen();

  bool input_is_file_ = false;
  bool printer_open_ = false;
  uint16_t printer_handle_ = 0;
};

}  // namespace docwrap

// Console mouse events as the mouse reports the PC driver takes: a press or
// release for each button whose state changed, motion, the wheel. Positions
// are the console's cells; the caller gives the cell where PC row 0, column 0
// is shown.
#pragma once

#include <windows.h>

#include <vector>

#include "model/mouse_report.h"

namespace docwrap {

class ConsoleMouse {
 public:
  std::vector<MouseReport> reports(const MOUSE_EVENT_RECORD& event, int origin_column,
                                   int origin_row);

 private:
  DWORD buttons_ = 0;  // as the last event had them
};

}  // namespace docwrap

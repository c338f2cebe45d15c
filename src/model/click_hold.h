// The click rule between a PC's mouse reports and its driver: a left press is
// held back until its release comes or it has been down its quarter second
// (pc/click.h), so that the viewer, which polls far faster than a person clicks,
// reads a click as released. The next report lets a held press through first:
// a release makes it a click, anything else leaves the button down. The terminal
// and the browser PC both feed it, each giving the time in milliseconds from its
// own clock (wrapping).
#pragma once

#include <cstdint>

#include "model/mouse_driver.h"
#include "model/mouse_report.h"

namespace docwrap {

class ClickHold {
 public:
  explicit ClickHold(MouseDriver& mouse) : mouse_(mouse) {}

  // A report that came at now_ms: a left press is held, anything else goes to
  // the driver, behind the press held before it.
  void take(const MouseReport& report, uint32_t now_ms);
  bool holding() const { return holding_; }
  // Milliseconds the held press still waits for its release; 0 when none is held.
  uint32_t wait_left(uint32_t now_ms) const;
  // The held press to the driver once its quarter second is up.
  void settle(uint32_t now_ms);
  // The held press to the driver now, still down: no release can come any more.
  void let_through();

 private:
  MouseDriver& mouse_;
  bool holding_ = false;
  MouseReport press_{};
  uint32_t since_ = 0;
};

}  // namespace docwrap

/*
 * Delays at most one left press; take() flushes it before handling the next report, so the driver
 * still sees reports in their order.
 */
#include "model/click_hold.h"

#include "pc/click.h"

namespace docwrap {

void ClickHold::take(const MouseReport& report, uint32_t now_ms) {
  let_through();
  if (report.kind == MouseReport::Kind::press && report.button == 0) {
    holding_ = true;
    press_ = report;
    since_ = now_ms;
    return;
  }
  mouse_.take(report);
}

uint32_t ClickHold::wait_left(uint32_t now_ms) const {
  // Unsigned subtraction gives the right elapsed time across a clock wrap.
  return holding_ ? click_wait_left(now_ms - since_) : 0;
}

void ClickHold::settle(uint32_t now_ms) {
  if (wait_left(now_ms) == 0) let_through();
}

void ClickHold::let_through() {
  if (!holding_) return;
  holding_ = false;
  mouse_.take(press_);
}

}  // namespace docwrap

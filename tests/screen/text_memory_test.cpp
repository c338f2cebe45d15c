#include <gtest/gtest.h>

#include <string>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::numbered_lines;
using testing::ViewerRun;

// In /s the page clear is the BIOS window of rows 0..23. A question waits on the
// cleared page with no status line drawn after it, so row 24 shows what the clear did.
TEST(PageClear, InStdoutModeLeavesTheStatusRow) {
  for (const uint8_t question : {scan::alt_h, scan::alt_f}) {
    ViewerRun asked(numbered_lines(30)), unasked(numbered_lines(30));
    asked.pc.set_command_tail(" /s");
    unasked.pc.set_command_tail(" /s");
    asked.pc.extended(question);
    asked.run();
    unasked.run();
    ASSERT_FALSE(asked.ended);
    EXPECT_EQ(asked.row_text(5), "") << "the page was not cleared";
    EXPECT_EQ(asked.row(24), unasked.row(24)) << "question key " << int(question);
  }
}

}  // namespace
}  // namespace docwrap

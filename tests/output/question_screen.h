// What the screen shows while a Print or Clone question waits for its answer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fixtures/viewer_run.h"

namespace docwrap::testing {

// The question alone in the page area, the status line kept, the cursor hidden
// behind the question, and nothing but the question on standard output.
inline void expect_question_alone(const ViewerRun& asked, const ViewerRun& unasked, int column,
                                  const std::string& question) {
  // The cleared page area holds character 00h.
  std::string blank_row(80, '\0');
  std::string question_row = blank_row;
  question_row.replace(column, question.size(), question);
  for (int r = 0; r < 24; ++r) {
    EXPECT_EQ(asked.row(r), r == 10 ? question_row : blank_row) << "row " << r;
  }
  EXPECT_EQ(asked.row(24), unasked.row(24));
  EXPECT_TRUE(asked.pc.screen().cursor_hidden());
  EXPECT_EQ(asked.pc.screen().cursor().row, 10);
  EXPECT_EQ(asked.pc.screen().cursor().column, column + question.size());
  EXPECT_EQ(asked.pc.stdout_bytes(), question);
}

}  // namespace docwrap::testing

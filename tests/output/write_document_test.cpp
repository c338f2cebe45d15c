/*
 * Checks the bytes that write_document sends to a file or the printer, and how it ends on a bad
 * write. The first tests go through the Clone and Print commands, which must give the same text.
 * The later ones call write_document directly with a handle, and set view.next_line to 0 first
 * because the writer counts in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/viewer_run.h"

namespace docwrap {
namespace {

using testing::ViewerRun;
using namespace std::string_literals;

// TABs anywhere, an empty line, a marker pair, 00h and FFh.
const std::vector<std::string> kMixedLines = {"a\tb", "", "\xE0mark\xE0", "z\0\xFF"s, "\tx\t"};
// A TAB becomes eight spaces wherever it stands, not a jump to the next tab stop: the b of the
// first line lands in column 9, not 8. The s suffix on one piece makes the whole joined literal a
// std::string, so the 00h inside does not cut it short.
const std::string kMixedText =
    "a        b\r\n"
    "\r\n"
    "\xE0mark\xE0\r\n"
    "z\0\xFF\r\n"s
    "        x        \r\n";

struct OutputCase {
  const char* name;
  uint8_t command;  // scan code of the dialog
  bool to_printer;
};

// One expected text serves both commands, so a difference between file and printer output shows up
// as a failure of one case.
class DocumentText : public ::testing::TestWithParam<OutputCase> {};

TEST_P(DocumentText, IsEveryLineTabExpandedWithCrLfAndNothingElse) {
  ViewerRun run(kMixedLines);
  run.pc.extended(GetParam().command).key('y');
  run.run();
  ASSERT_FALSE(run.ended);
  const std::string& written =
      GetParam().to_printer ? run.pc.printer_bytes() : run.pc.files().at("DOCWRAP.TXT");
  EXPECT_EQ(written, kMixedText);
}

INSTANTIATE_TEST_SUITE_P(Commands, DocumentText,
                         ::testing::Values(OutputCase{"clone", scan::alt_f, false},
                                           OutputCase{"print", scan::alt_h, true}),
                         [](const ::testing::TestParamInfo<OutputCase>& p) {
                           return p.param.name;
                         });

TEST(WriteDocument, CountsTheLinesInNextLine) {
  ViewerRun run({"one", "two", "three"});
  run.viewer->view.next_line = 0;
  run.viewer->write_document(kPrinterHandle);
  EXPECT_EQ(run.viewer->view.next_line, 3);
  EXPECT_EQ(run.pc.printer_bytes(), "one\r\ntwo\r\nthree\r\n");
}

// A write can report an error, or report success for fewer bytes than it was given; both must end
// the run.
enum class Fault { fails, falls_short };

struct FaultCase {
  const char* name;
  bool to_printer;
  Fault fault;
  std::vector<std::string> lines;
};

class DocumentWriteFault : public ::testing::TestWithParam<FaultCase> {};

// Any write that does not take every byte, a line end included, is a write error.
TEST_P(DocumentWriteFault, EndsWithWriteErrorAndExitStatusOne) {
  const FaultCase& c = GetParam();
  ViewerRun run(c.lines);
  uint16_t handle = kPrinterHandle;
  // The file has to exist before the fault is set, since the fault is tied to its handle.
  if (!c.to_printer) handle = run.pc.create_file("OUT.TXT").handle;
  c.fault == Fault::fails ? run.pc.fail_writes_to(handle) : run.pc.short_writes_to(handle);
  run.viewer->view.next_line = 0;
  try {
    run.viewer->write_document(handle);
    // FAIL() returns from the test at once, so the checks below run only after ProgramEnded was
    // caught. Without run() around the call, the exception reaches the test itself.
    FAIL() << "write_document returned";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.exit_code, 1);
  }
  EXPECT_EQ(run.pc.stdout_bytes(), "DOS Write Error.\r\n");
  EXPECT_EQ(run.viewer->view.next_line, 1);  // it stopped at the first line
}

// In the two line_end cases the first line is empty, so its CR LF are the only bytes there are to
// lose.
INSTANTIATE_TEST_SUITE_P(
    Faults, DocumentWriteFault,
    ::testing::Values(FaultCase{"printer_fails", true, Fault::fails, {"one", "two"}},
                      FaultCase{"printer_short", true, Fault::falls_short, {"one", "two"}},
                      FaultCase{"file_fails", false, Fault::fails, {"one", "two"}},
                      FaultCase{"file_short", false, Fault::falls_short, {"one", "two"}},
                      FaultCase{"line_end_fails", true, Fault::fails, {"", "two"}},
                      FaultCase{"line_end_short", false, Fault::falls_short, {"", "two"}}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return p.param.name; });

}  // namespace
}  // namespace docwrap

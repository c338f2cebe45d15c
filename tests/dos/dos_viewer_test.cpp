// The DOS viewer in DOSBox against the viewer on ScriptedPc: the same document,
// switch and keys must end with the same screen (characters and attributes), the
// same cursor, standard output, clone file, printer bytes and exit code; the cases
// are the key scripts of viewer_cases.txt. And the starter refuses, with one
// line, what it cannot run.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "dos/dosbox.h"
#include "fixtures/viewer_cases.h"
#include "fixtures/viewer_run.h"
#include "image_file/dos_program.h"

namespace docwrap {

// A const object at namespace scope is private to its file unless declared extern, so these
// declarations need the keyword to reach the byte arrays defined elsewhere.
extern const uint8_t kDosTestViewer[];
extern const size_t kDosTestViewerSize;
extern const uint8_t kDosTestMouse[];
extern const size_t kDosTestMouseSize;

namespace {

using testing::a_byte_over_lines;
using testing::Case;
using testing::cases;
using testing::DosResult;
using testing::DosRun;
using testing::Fault;
using testing::largest_lines;
using testing::nearly_full_lines;
using testing::sample_lines;

constexpr int kInputEnded = 3;  // the test build's exit code when its keys run out
constexpr int kStarterRefused = 2;

// A written file with the test build of the viewer behind its image.
std::vector<uint8_t> test_program(std::vector<uint8_t> file) {
  // Cuts off the viewer together with its trailer, leaving the header and image, so that the test
  // build lands exactly where the starter looks for a viewer. The trailer with size and sums is
  // made anew by viewer_part, since the old one would not fit the new bytes.
  file.resize(file.size() - viewer_part_size(file));
  const std::vector<uint8_t> viewer = viewer_part(ViewerBytes{kDosTestViewer, kDosTestViewerSize});
  file.insert(file.end(), viewer.begin(), viewer.end());
  return file;
}

// The starter's refusals: a damaged or missing viewer, an old DOS, a document
// larger than the segment DOS loads it into.
struct Refusal {
  const char* what;
  // A function, not the lines themselves, so that the large documents are built only when
  // refusal_run asks for them.
  std::vector<std::string> (*lines)();
  // Applied after the test build is in place, so offsets counted back from the file's end fall in
  // that viewer and its trailer.
  void (*damage)(std::vector<uint8_t>& file);
  // Empty leaves the version DOSBox reports by itself.
  const char* dos_version;
  // The whole of standard output, line end included; the test compares it exactly.
  std::string message;
};

const char kDamaged[] = "The viewer in this program's file is damaged.\r\n";
void intact(std::vector<uint8_t>&) {}
// The MZ header made to load one byte less than the header and the image.
void load_a_byte_short(std::vector<uint8_t>& file) {
  // Header and image without the last byte. The header holds this as two little-endian words: the
  // bytes used in the last 512-byte page, then the number of pages rounded up. For 4,128 bytes of
  // header and image, loaded is 4,127 = 8 x 512 + 31, so the words become 31 and 9. A remainder of
  // 0 stands for a full last page.
  const size_t loaded = file.size() - viewer_part_size(file) - 1;
  file[2] = static_cast<uint8_t>(loaded % 512 & 0xFF);
  file[3] = static_cast<uint8_t>(loaded % 512 >> 8);
  file[4] = static_cast<uint8_t>((loaded + 511) / 512 & 0xFF);
  file[5] = static_cast<uint8_t>((loaded + 511) / 512 >> 8);
}
// Each record takes a length byte and 255 characters: 300 x 256 = 76,800 bytes behind the 4,050
// that come before the first record.
std::vector<std::string> beyond_the_segment() {
  return std::vector<std::string>(300, std::string(255, 'x'));  // an image of 80,850 bytes
}

// The first row flips a bit inside the viewer and leaves size and mark alone, so only the sums can
// give it away. The third flips the lowest bit of the trailer's first word, the size, and so puts
// it off by one. The order of the rows is also the order of refusal_results.
const Refusal kRefusals[] = {
    {"a viewer byte changed", sample_lines,
     [](auto& f) { f[f.size() - kViewerTrailerSize - 100] ^= 0x40; }, "", kDamaged},
    {"the viewer cut off", sample_lines, [](auto& f) { f.resize(f.size() - viewer_part_size(f)); },
     "", kDamaged},
    {"its size changed", sample_lines, [](auto& f) { f[f.size() - kViewerTrailerSize] ^= 0x01; },
     "", kDamaged},
    {"a header loading a byte short", sample_lines, load_a_byte_short, "",
     "The document in this program's file is damaged.\r\n"},
    {"DOS 2", sample_lines, intact, "2 11", "This document needs DOS 3.0 or later.\r\n"},
    {"a document beyond the segment", beyond_the_segment, intact, "",
     "This document is too large to show under DOS.\r\n"},
    {"an image a byte over the largest", a_byte_over_lines, intact, "",
     "This document is too large to show under DOS.\r\n"},
};

DosRun dos_run(const Case& c, int index) {
  DosRun run;
  // The index is the place in the list of runs, which makes each folder name unique and short
  // enough for 8.3.
  run.folder = "V" + std::to_string(index);
  run.program = write_image(c.lines(), c.params);
  if (!c.shipped_viewer) run.program = test_program(run.program);
  run.tail = c.tail;
  run.keys = c.keys;
  run.stdout_to_file = c.stdout_to_file;
  // A folder that already bears the file's name makes DOS fail to create the file. A clone that is
  // a device needs no folder here; only the scripted side has to imitate it.
  if (c.fault == Fault::clone_not_created) run.directories.push_back("DOCWRAP.TXT");
  if (c.fault == Fault::printer_fails) run.directories.push_back("PRINTER.OUT");
  // With a driver present the batch file does not redirect KEYS.BIN, so c.keys has no effect in
  // DOSBox and the driver supplies the keys.
  if (c.mouse != Case::Mouse::none) {
    run.mouse_driver.assign(kDosTestMouse, kDosTestMouse + kDosTestMouseSize);
    run.mouse_tail = c.mouse == Case::Mouse::click ? "2" : "8";
  }
  return run;
}

DosRun refusal_run(const Refusal& r, int index) {
  DosRun run;
  run.folder = "S" + std::to_string(index);
  run.program = test_program(write_image(r.lines()));
  r.damage(run.program);
  // The refusal is read back from OUT.TXT, so without this there would be no message to compare.
  run.stdout_to_file = true;
  run.dos_version = r.dos_version;
  return run;
}

// Every run in one DOSBox session, made the first time a test asks.
struct Session {
  std::vector<DosResult> viewer_results;
  std::vector<DosResult> refusal_results;
  std::string error;
};

const Session& session() {
  // A local static is initialized once, on the first call. Were an exception to leave the
  // initializer, the static would stay unset and the next test would start DOSBox again; so the
  // text is kept in error and each test fails on it.
  static const Session session = [] {
    Session s;
    std::vector<DosRun> runs;
    for (const Case& c : cases()) runs.push_back(dos_run(c, static_cast<int>(runs.size())));
    for (const Refusal& r : kRefusals)
      runs.push_back(refusal_run(r, static_cast<int>(runs.size())));
    try {
      std::vector<DosResult> results = testing::run_in_dosbox(runs);
      // Results come in the order of the runs, viewer cases first. With 40 cases, results 0 to 39
      // are theirs and the refusals start at 40, so both halves can be indexed by test parameter.
      const auto middle = results.begin() + static_cast<long>(cases().size());
      s.viewer_results.assign(results.begin(), middle);
      s.refusal_results.assign(middle, results.end());
    } catch (const std::exception& e) {
      s.error = e.what();
    }
    return s;
  }();
  return session;
}

void run_scripted(testing::ViewerRun& run, const Case& c) {
  // The DOS command tail includes the space typed after the program's name: "/s" becomes " /s",
  // and no arguments stay an empty tail.
  run.pc.set_command_tail((std::string(c.tail).empty() ? "" : std::string(" ") + c.tail).c_str());
  run.pc.keys(c.keys);
  // Scripts the input that the resident driver provides in DOSBox. The order counts: the button
  // has to come after these keys and before Esc.
  if (c.mouse != Case::Mouse::none) {
    run.pc.keys("2\r");
    if (c.mouse == Case::Mouse::click) run.pc.mouse_click(0);
    if (c.mouse == Case::Mouse::hold) run.pc.mouse_press(0);
    run.pc.idle_poll();  // no key waits when the viewer asks the driver, as under DOS
    run.pc.key(kEsc);
  }
  run.pc.set_stdout_is_console(!c.stdout_to_file);
  // Both faults look alike to the scripted machine, a create that fails, though in DOSBox they
  // come about differently.
  if (c.fault == Fault::clone_not_created || c.fault == Fault::clone_is_a_device) {
    run.pc.fail_creates();
  }
  if (c.fault == Fault::printer_fails) run.pc.fail_writes_to(kPrinterHandle);
  run.run();
}

std::string cell_text(uint8_t ch, uint8_t attr) {
  // Bytes outside printable ASCII show as a dot, so control codes and CP437 glyphs do not garble
  // the test log; the hex value still tells them apart.
  char text[32];
  std::snprintf(text, sizeof text, "%02Xh '%c' in %02Xh", ch, ch >= 0x20 && ch < 0x7F ? ch : '.',
                attr);
  return text;
}

// The cells that differ, the first ten of them, row and column counted from 0.
std::string screen_differences(const TextScreen& expected, const std::vector<uint8_t>& cells) {
  std::string report;
  int shown = 0;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      // Two bytes a cell, row after row: row 1, column 2 is at (80 + 2) x 2 = 164.
      const size_t at = static_cast<size_t>(row * 80 + column) * 2;
      const uint8_t ch = cells[at], attr = cells[at + 1];
      if (ch == expected.char_at(row, column) && attr == expected.attr_at(row, column)) continue;
      // The count goes on past ten, so that 13 differing cells give ten lines and "3 more".
      if (shown++ < 10) {
        report += "row " + std::to_string(row) + " column " + std::to_string(column) +
                  ": ScriptedPc " +
                  cell_text(expected.char_at(row, column), expected.attr_at(row, column)) +
                  ", DOSBox " + cell_text(ch, attr) + "\n";
      }
    }
  }
  if (shown > 10) report += std::to_string(shown - 10) + " more\n";
  return report;
}

class SameInDosBox : public ::testing::TestWithParam<size_t> {};

TEST_P(SameInDosBox, ScreenCursorOutputFilesAndExitCode) {
  const Case& c = cases()[GetParam()];
  ASSERT_EQ(c.error, "");
  const Session& s = session();
  // Has to stop the test, not just record a failure: after a failed session viewer_results is
  // empty and must not be indexed.
  ASSERT_EQ(s.error, "");
  const DosResult& dos = s.viewer_results[GetParam()];
  testing::ViewerRun expected(c.lines(), c.params);
  run_scripted(expected, c);

  // A script that does not leave the viewer ends the test build with its own code. The comparison
  // is made on text because the batch file echoes the code, and a code it does not know comes back
  // as "".
  const int exit_code = expected.ended ? expected.exit_code : kInputEnded;
  EXPECT_EQ(dos.exit_code, std::to_string(exit_code));
  if (c.shipped_viewer) {
    ASSERT_TRUE(expected.ended) << "the keys of a case on the shipped viewer must end its run";
    EXPECT_FALSE(dos.dumped);
  } else {
    ASSERT_TRUE(dos.dumped) << "no SCREEN.DMP; standard output: " << dos.stdout_bytes;
    EXPECT_EQ(screen_differences(expected.pc.screen(), dos.cells), "");
    const CursorInfo cursor = expected.pc.screen().cursor();
    EXPECT_EQ(std::vector<int>(dos.cursor, dos.cursor + 4),
              (std::vector<int>{cursor.row, cursor.column, cursor.start_line, cursor.end_line}))
        << "cursor row, column, start and end line";
  }
  // Without redirection there is no OUT.TXT and stdout_bytes is empty whatever the viewer wrote,
  // so there is nothing to compare.
  if (c.stdout_to_file) {
    EXPECT_EQ(dos.stdout_bytes, expected.pc.stdout_bytes());
  }
  EXPECT_EQ(dos.printer_bytes, expected.pc.printer_bytes());
  // Compares names and contents, so a clone file made by one side alone fails too. The folders
  // standing in for a failed create are not regular files and do not appear.
  EXPECT_EQ(dos.files, expected.pc.files());
}

// The parameter is an index, not a Case, because the same number has to find both the case and its
// DOSBox result.
INSTANTIATE_TEST_SUITE_P(Cases, SameInDosBox, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& test) {
                           return CaseName()(
                               ::testing::TestParamInfo<Case>(cases()[test.param], test.index));
                         });

// Ties the two fixtures to the limit itself. If they drifted from it, the refusal of an image a
// byte over the largest would no longer test the boundary.
TEST(LargestDocument, FillsTheSegmentToTheByte) {
  const std::vector<uint8_t> largest = write_image(largest_lines());
  const std::vector<uint8_t> over = write_image(a_byte_over_lines());
  EXPECT_EQ(largest.size() - viewer_part_size(largest), kMzHeaderSize + kMaxSegmentImage);
  EXPECT_EQ(over.size() - viewer_part_size(over), kMzHeaderSize + kMaxSegmentImage + 1);
}

TEST(NearlyFullDocument, FillsAFileOf63981Bytes) {
  const std::vector<uint8_t> file = write_image(nearly_full_lines());
  // Counts the 64-byte header and the image, without the viewer: 63,981 - 64 leaves an image of
  // 63,917 bytes.
  EXPECT_EQ(file.size() - viewer_part_size(file), 63981u);
}

class StarterInDosBox : public ::testing::TestWithParam<size_t> {};

TEST_P(StarterInDosBox, RefusesWithOneLineAndExitCode2) {
  const Session& s = session();
  ASSERT_EQ(s.error, "");
  const DosResult& dos = s.refusal_results[GetParam()];
  EXPECT_EQ(dos.stdout_bytes, kRefusals[GetParam()].message);
  EXPECT_EQ(dos.exit_code, std::to_string(kStarterRefused));
  // A screen dump would mean that the viewer had been started after all.
  EXPECT_FALSE(dos.dumped);
}

INSTANTIATE_TEST_SUITE_P(Files, StarterInDosBox, ::testing::Range<size_t>(0, std::size(kRefusals)),
                         [](const ::testing::TestParamInfo<size_t>& test) {
                           return CaseName()(::testing::TestParamInfo<Refusal>(
                               kRefusals[test.param], test.index));
                         });

}  // namespace
}  // namespace docwrap

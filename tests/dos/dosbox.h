// DOS programs run in DOSBox, headless: every run in a folder of its own on drive
// C, with its keys in a file for redirected standard input, all runs in one DOSBox
// session (starting DOSBox takes most of the time). The programs carry the test
// build of the viewer, which leaves the screen in SCREEN.DMP and the printer's
// bytes in PRINTER.OUT.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace docwrap::testing {

struct DosRun {
  std::string folder;                    // an 8.3 name
  std::vector<uint8_t> program;          // written as DOC.EXE
  std::string tail;                      // what follows the program's name, e.g. "/s"
  std::string keys;                      // standard input's bytes
  bool stdout_to_file = false;           // standard output to OUT.TXT instead of the screen
  std::vector<std::string> directories;  // made in the folder before the run
  std::string dos_version;               // the version DOS reports for the run, e.g. "2 11"
  // A resident mouse driver run first as MOUSE.COM with mouse_tail; the program's
  // keys then come from the keyboard (the driver puts them there), not from keys.
  std::vector<uint8_t> mouse_driver;
  std::string mouse_tail;
};

struct DosResult {
  std::string exit_code;                     // "0" to "3" as DOS reported it, or "" for any other
  bool dumped = false;                       // the test viewer wrote SCREEN.DMP
  std::vector<uint8_t> cells;                // 2000 cells, character then attribute
  uint8_t cursor[4] = {};                    // row, column, start line, end line
  std::string stdout_bytes;                  // OUT.TXT
  std::string printer_bytes;                 // PRINTER.OUT
  std::map<std::string, std::string> files;  // every other file the run made, by name
};

// Runs them all; results in the same order. Throws std::runtime_error with what went
// wrong when DOSBox is missing or does not finish.
std::vector<DosResult> run_in_dosbox(const std::vector<DosRun>& runs);

}  // namespace docwrap::testing

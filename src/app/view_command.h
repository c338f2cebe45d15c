// docwrap view FILE [SWITCH]: the document in FILE (an image file or a
// self-displaying program) shown by the viewer on a TerminalPc; the arguments
// after FILE form the command tail.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/command.h"

namespace docwrap {

// A switch of the viewer's command line, as docwrap's helps list it.
struct ViewerSwitch {
  const char* name;  // "/s"
  const char* help;
};
extern const ViewerSwitch kViewerSwitches[4];
// "  /s  write the pages through standard output", a line for each.
std::string switch_lines();

// args: what follows "view". Returns only when the document cannot be shown
// (exit status 2); a viewing run ends through the PC's end_program.
int view_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
CommandEntry view_entry();

}  // namespace docwrap

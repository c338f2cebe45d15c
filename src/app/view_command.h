// docwrap view FILE [SWITCH...]: the document in FILE (an image file or a
// self-displaying program) shown by the viewer on a TerminalPc; the arguments
// after FILE form the command tail.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace docwrap {

// args: what follows "view". Returns only when the document cannot be shown
// (exit status 2); a viewing run ends through the PC's end_program.
int view_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace docwrap

// docwrap view FILE [SWITCH...]: the document in FILE (an image file or a
// self-displaying program) shown by the viewer on a TerminalPc; the arguments
// after FILE form the command tail.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "image_file/image_file.h"

namespace docwrap {

// Shows a checked document in the terminal, the switches forming the command
// tail; the run ends through the PC's end_program. name starts its error lines.
[[noreturn]] void view_document(const LoadedImage& loaded, const std::vector<std::string>& switches,
                                const std::string& name);

// args: what follows "view". Returns only when the document cannot be shown
// (exit status 2); a viewing run ends through the PC's end_program.
int view_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace docwrap

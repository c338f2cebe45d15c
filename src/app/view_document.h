// A checked document shown by the viewer on a TerminalPc: what docwrap view and
// every self-displaying program end in.
#pragma once

#include <string>
#include <vector>

#include "image_file/image_file.h"

namespace docwrap {

// Shows a checked document in the terminal, the switches forming the command
// tail; the run ends through the PC's end_program. name starts its error lines.
[[noreturn]] void view_document(const LoadedImage& loaded, const std::vector<std::string>& switches,
                                const std::string& name);

}  // namespace docwrap

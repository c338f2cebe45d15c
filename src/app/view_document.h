// A checked document shown by the viewer on a TerminalPc: what docwrap view and
// every self-displaying program end in.
#pragma once

#include <string>
#include <vector>

#include "image_file/image_file.h"

namespace docwrap {

// What the viewer's messages call it: name starts its error lines; command runs the
// document again and file is where docwrap view finds it, as a shell takes them.
struct ViewerNames {
  std::string name;
  std::string command;
  std::string file;
};

// Shows a checked document in the terminal, the switches forming the command
// tail; the run ends through the PC's end_program.
[[noreturn]] void view_document(const LoadedImage& loaded, const std::vector<std::string>& switches,
                                const ViewerNames& names);

// A path or command word as a shell takes it: as it is when it holds only safe
// characters, else in single quotes.
std::string shell_word(const std::string& word);

}  // namespace docwrap

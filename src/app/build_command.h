// docwrap build INPUT -o OUTPUT [options]: a text file to a self-displaying
// program or, with --dos, to a DOS program (a document-image file).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/command.h"

namespace docwrap {

// args: what follows "build". Returns the exit status: 0 done, 1 failed, 2 misused.
int build_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
CommandEntry build_entry();

}  // namespace docwrap

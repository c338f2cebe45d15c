// docwrap text FILE [--clone | --utf8 | --cp437 | --plain]: the document as docwrap source
// (the build's markup, in UTF-8), as Clone writes it, or its stored bytes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/command.h"

namespace docwrap {

// args: what follows "text". Returns the exit status: 0 done, 1 failed, 2 misused.
int text_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
CommandEntry text_entry();

}  // namespace docwrap

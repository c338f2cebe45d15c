// docwrap html FILE -o OUT: the document in FILE as one self-contained web page.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/command.h"

namespace docwrap {

// args: what follows "html". Returns the exit status: 0 done, 1 failed, 2 misused.
int html_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
CommandEntry html_entry();

}  // namespace docwrap

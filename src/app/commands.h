// Every docwrap command, in the order docwrap --help lists them.
#pragma once

#include <vector>

#include "app/command.h"

namespace docwrap {

const std::vector<CommandEntry>& commands();

}  // namespace docwrap

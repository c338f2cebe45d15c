// What `docwrap` says about itself: --help, --version and the usage error.
#pragma once

#include <string_view>

namespace docwrap {

int print_help();                           // on standard output; 0
int print_version();                        // on standard output; 0
int usage_error(std::string_view command);  // on standard error; 2

}  // namespace docwrap

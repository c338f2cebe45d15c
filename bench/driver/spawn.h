// Running a helper command to its end, without a shell.
#pragma once

#include <string>
#include <vector>

namespace docwrap::bench {

// The exit status, or -1 when the command could not run or was killed.
// Standard output is dropped; standard error shows.
int run_quietly(const std::vector<std::string>& argv);
// As run_quietly, with standard output written to path.
int run_to_file(const std::vector<std::string>& argv, const std::string& path);

}  // namespace docwrap::bench

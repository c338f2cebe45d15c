// What `docwrap` says about itself: --help, --version and the usage error, and
// the questions every command answers alike.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace docwrap {

std::string docwrap_help();                 // docwrap --help
int usage_error(std::string_view command);  // on standard error; 2

// --help or -h, -V or --version: the same in every command.
enum class Question { none, help, version };
// The command's help or docwrap's version on out; the exit status, as finish_output.
int answer(Question question, std::string_view help, std::string_view who, std::ostream& out,
           std::ostream& err);
// One line "WHO: message" on err, its control bytes quoted as <1Bh>: messages
// carry file names, arguments and bytes from documents.
void report(std::ostream& err, std::string_view who, std::string_view message);
// Flushes out: 0, or 1 with "WHO: cannot write to standard output" on err.
int finish_output(std::ostream& out, std::ostream& err, std::string_view who);

}  // namespace docwrap

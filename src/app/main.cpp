// docwrap: dispatches to the subcommand named by the first argument.
#include <clocale>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/build_command.h"
#include "app/html_command.h"
#include "app/info_command.h"
#include "app/standard_streams.h"
#include "app/text_command.h"
#include "app/usage.h"
#include "app/view_command.h"

namespace {

struct Command {
  std::string_view name;
  // Given the arguments after the name; returns the exit status.
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

constexpr Command kCommands[] = {
    {"view", docwrap::view_command}, {"build", docwrap::build_command},
    {"text", docwrap::text_command}, {"info", docwrap::info_command},
    {"html", docwrap::html_command},
};

}  // namespace

int main(int argc, char** argv) {
  docwrap::hold_standard_streams();
  std::setlocale(LC_ALL, "");
  std::string_view name = argc > 1 ? argv[1] : "";
  if (docwrap::Question question = docwrap::question_of(name);
      question != docwrap::Question::none) {
    return docwrap::answer(question, docwrap::kDocwrapHelp, "docwrap", std::cout, std::cerr);
  }
  for (const Command& command : kCommands) {
    if (name == command.name) {
      std::vector<std::string> args(argv + 2, argv + argc);
      return command.run(args, std::cout, std::cerr);
    }
  }
  return docwrap::usage_error(name);
}

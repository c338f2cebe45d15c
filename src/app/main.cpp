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
#include "app/options.h"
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
  // Viewing needs only the character set, as a document's own program does: the
  // other categories cost a dozen file loads before the first frame.
  const bool viewing = argc > 1 && std::string_view(argv[1]) == "view";
  std::setlocale(viewing ? LC_CTYPE : LC_ALL, "");
  constexpr docwrap::OptionName kOptions[] = {{"help", 'h', false}, {"version", 'V', false}};
  // Options only before the command's name: what follows it is the command's own.
  docwrap::ParsedArgs parsed =
      docwrap::parse_options(std::vector<std::string>(argv + 1, argv + argc), kOptions,
                             docwrap::OptionOrder::before_operands, "docwrap");
  if (parsed.error) {
    docwrap::report(std::cerr, "docwrap", *parsed.error);
    return 2;
  }
  if (!parsed.options.empty()) {
    const bool help = kOptions[parsed.options.front().index].letter == 'h';
    return docwrap::answer(help ? docwrap::Question::help : docwrap::Question::version,
                           docwrap::kDocwrapHelp, "docwrap", std::cout, std::cerr);
  }
  const std::string name = parsed.operands.empty() ? "" : parsed.operands.front();
  for (const Command& command : kCommands) {
    if (name == command.name) {
      std::vector<std::string> args(parsed.operands.begin() + 1, parsed.operands.end());
      return command.run(args, std::cout, std::cerr);
    }
  }
  return docwrap::usage_error(name);
}

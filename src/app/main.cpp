// docwrap: dispatches to the subcommand named by the first argument.
#include <clocale>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command.h"
#include "app/commands.h"
#include "app/options.h"
#include "app/standard_streams.h"
#include "app/usage.h"

int main(int argc, char** argv) {
  docwrap::hold_standard_streams();
  // Viewing needs only the character set, as a document's own program does: the
  // other categories cost a dozen file loads before the first frame.
  const bool viewing = argc > 1 && std::string_view(argv[1]) == "view";
  std::setlocale(viewing ? LC_CTYPE : LC_ALL, "");
  std::vector<docwrap::OptionName> options;
  for (const docwrap::OptionLine& option : docwrap::kAnsweredOptions)
    options.push_back(option.name);
  // Options only before the command's name: what follows it is the command's own.
  docwrap::ParsedArgs parsed =
      docwrap::parse_options(std::vector<std::string>(argv + 1, argv + argc), options,
                             docwrap::OptionOrder::before_operands, "docwrap");
  if (parsed.error) {
    docwrap::report(std::cerr, "docwrap", *parsed.error);
    return 2;
  }
  if (!parsed.options.empty()) {
    return docwrap::answer(docwrap::question_of(parsed.options.front().index),
                           docwrap::docwrap_help(), "docwrap", std::cout, std::cerr);
  }
  const std::string name = parsed.operands.empty() ? "" : parsed.operands.front();
  for (const docwrap::CommandEntry& command : docwrap::commands()) {
    if (name == command.name) {
      std::vector<std::string> args(parsed.operands.begin() + 1, parsed.operands.end());
      return command.run(args, std::cout, std::cerr);
    }
  }
  return docwrap::usage_error(name);
}

// A docwrap command described once: its name and synopsis, and each option with
// its help lines and what it does to the command's request. Its --help, its
// --version and the usage in its errors come from the description, and so do
// docwrap's usage lines and usage error (app/commands.h lists the commands).
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/usage.h"

namespace docwrap {

// An option as the command line gave it: its name as messages write it ("--text-attr")
// and its value ("" for an option that takes none).
struct GivenOption {
  std::string name;
  std::string value;
};

// One option of a command whose arguments fill a Request.
template <typename Request>
struct CommandOption {
  OptionName name;
  // Its lines in --help, '\n' between them; "" lists it beside the option before.
  const char* help;
  // Applies the option: nothing, or the error line without "docwrap NAME: ".
  std::optional<std::string> (*set)(Request& request, const GivenOption& given);
};

// An option as --help lists it.
struct OptionLine {
  OptionName name;
  const char* help;
};

// -h, --help and -V, --version, which every command answers alike, behind its own.
extern const OptionLine kAnsweredOptions[2];
Question question_of(size_t answered_option);

// "usage: docwrap NAME SYNOPSIS"
std::string usage_line(std::string_view name, std::string_view synopsis);

// What --help says: the usage line, about, the options from help_column on, notes.
struct CommandHelp {
  std::string_view name;
  std::string_view synopsis;
  std::string_view about;
  std::span<const OptionLine> options;
  size_t help_column;
  std::string_view notes;
};
std::string help_text(const CommandHelp& help);

template <typename Request>
struct Command {
  const char* name;      // docwrap NAME
  const char* synopsis;  // its usage after the name
  // before_operands: what follows the first operand is not the command's (view's switches).
  OptionOrder order;
  std::string about;  // --help between the usage line and the options
  std::span<const CommandOption<Request>> options;
  size_t help_column;  // where the options' help lines start
  std::string notes;   // --help after the options

  std::string who() const { return std::string("docwrap ") + name; }
  std::string usage() const { return usage_line(name, synopsis); }
  // Its options as --help lists them, the answered ones last.
  std::vector<OptionLine> option_lines() const {
    std::vector<OptionLine> lines;
    for (const CommandOption<Request>& option : options)
      lines.push_back({option.name, option.help});
    lines.insert(lines.end(), std::begin(kAnsweredOptions), std::end(kAnsweredOptions));
    return lines;
  }
  std::string help() const {
    const std::vector<OptionLine> lines = option_lines();
    return help_text({name, synopsis, about, lines, help_column, notes});
  }
};

// Reads args into request, each option through its setter in the order given.
// Returns the exit status when the run ends here: an error reported on err (2),
// or the first --help or --version answered on out. Otherwise the operands.
template <typename Request>
std::optional<int> read_command_line(const Command<Request>& command,
                                     const std::vector<std::string>& args, Request& request,
                                     std::vector<std::string>& operands, std::ostream& out,
                                     std::ostream& err) {
  const std::vector<OptionLine> lines = command.option_lines();
  std::vector<OptionName> names;
  for (const OptionLine& line : lines) names.push_back(line.name);
  ParsedArgs parsed = parse_options(args, names, command.order, command.who());
  if (parsed.error) {
    report(err, command.who(), *parsed.error);
    return 2;
  }
  for (const ParsedOption& given : parsed.options) {
    if (given.index >= command.options.size()) {
      return answer(question_of(given.index - command.options.size()), command.help(),
                    command.who(), out, err);
    }
    const CommandOption<Request>& option = command.options[given.index];
    if (auto error = option.set(request, {option_text(option.name), given.value})) {
      report(err, command.who(), *error);
      return 2;
    }
  }
  operands = std::move(parsed.operands);
  return std::nullopt;
}

// What docwrap's dispatch, usage lines and usage error know of a command, and
// the completion's test.
struct CommandEntry {
  std::string_view name;
  std::string_view synopsis;
  std::vector<OptionLine> options;  // the answered ones last
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

template <typename Request>
CommandEntry entry_of(const Command<Request>& command,
                      int (*run)(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err)) {
  return {command.name, command.synopsis, command.option_lines(), run};
}

}  // namespace docwrap

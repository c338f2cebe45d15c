// A command's options read as getopt_long reads them: "--" ends them, a value
// follows as -oFILE, -o FILE, --output=FILE or --output FILE, and a long name
// may be shortened while it stays unique.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace docwrap {

struct OptionName {
  const char* name;   // the long name without "--"
  char letter;        // the one-letter form, or 0
  const char* value;  // what its value is called in --help ("FILE"), or nullptr: it takes none
};

// Options: every option before FILE, or anywhere between the operands.
enum class OptionOrder { anywhere, before_operands };

struct ParsedOption {
  size_t index;  // into the table given
  std::string value;
};

struct ParsedArgs {
  std::vector<ParsedOption> options;  // in the order given
  std::vector<std::string> operands;
  std::optional<std::string> error;  // one line, without "docwrap COMMAND: "
};

// command names the --help in the error ("docwrap build").
ParsedArgs parse_options(const std::vector<std::string>& args, std::span<const OptionName> table,
                         OptionOrder order, const std::string& command);

// "--name", or "-x" for an option that has only a letter.
std::string option_text(const OptionName& option);

}  // namespace docwrap

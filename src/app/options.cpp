/*
 * Sorts a command's arguments into options, each given as an index into the caller's table, and
 * operands. parse_options builds getopt_long's letter string and long table from that one table,
 * scans a copy of the arguments and returns at the first error with its message set. getopt_long
 * keeps its position in globals, so two scans must not run at the same time.
 */
#include "app/options.h"

#include <getopt.h>

namespace docwrap {

namespace {

// getopt_long's val for the table's entry i; above every letter.
constexpr int kFirstLong = 256;

// What a refused "--name[=value]" matched: nothing, or several options.
std::string long_option_error(const std::string& arg, std::span<const OptionName> table,
                              const std::string& command) {
  // Cuts "--name=value" down to "name". Without a "=", find gives npos, and the length is still
  // large enough to take all the rest.
  const std::string typed = arg.substr(2, arg.find('=') - 2);
  std::string matches;
  int count = 0;
  for (const OptionName& option : table) {
    if (std::string(option.name).starts_with(typed)) {
      matches += std::string(count++ ? ", --" : "--") + option.name;
    }
  }
  if (count > 1) return "--" + typed + " is ambiguous: " + matches;
  return "unknown option --" + typed + "; see " + command + " --help";
}

}  // namespace

std::string option_text(const OptionName& option) {
  return option.name ? std::string("--") + option.name : std::string("-") + option.letter;
}

ParsedArgs parse_options(const std::vector<std::string>& args, std::span<const OptionName> table,
                         OptionOrder order, const std::string& command) {
  // '-' keeps operands in place even under POSIXLY_CORRECT; '+' stops at the first.
  std::string letters = order == OptionOrder::anywhere ? "-:" : "+:";
  std::vector<option> longs;
  for (size_t i = 0; i < table.size(); ++i) {
    const OptionName& entry = table[i];
    const int has_arg = entry.value ? required_argument : no_argument;
    if (entry.name) longs.push_back({entry.name, has_arg, nullptr, kFirstLong + int(i)});
    if (entry.letter) letters += std::string(1, entry.letter) + (entry.value ? ":" : "");
  }
  longs.push_back({nullptr, 0, nullptr, 0});

  // getopt_long takes writable char pointers, so argv points into these copies, which must stay
  // unchanged during the scan. Entry 0 is the command's name, which the scan skips.
  std::vector<std::string> copies = args;
  std::string program = command;
  std::vector<char*> argv{program.data()};
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size() - 1);

  ParsedArgs parsed;
  optind = 0;  // a fresh scan: glibc forgets the previous call's state
  opterr = 0;
  for (;;) {
    // Read before the call, which moves optind on. The 0 that asks for a fresh scan stands for
    // argument 1.
    const int current = optind == 0 ? 1 : optind;
    const int got = getopt_long(argc, argv.data(), letters.c_str(), longs.data(), nullptr);
    if (got == -1) break;
    if (got == 1) {
      parsed.operands.emplace_back(optarg);
      continue;
    }
    // The argument getopt_long has just read, for the messages.
    const std::string arg = current < argc ? argv[current] : "";
    if (got == '?' || got == ':') {
      const bool is_long = arg.starts_with("--");
      // For a known long option optopt holds its val, for an unknown or ambiguous one 0, and for a
      // short option its letter.
      const int which = optopt;
      std::string name;
      if (which >= kFirstLong) {
        name = option_text(table[size_t(which - kFirstLong)]);
      } else if (which != 0) {
        name = std::string("-") + char(which);
      }
      if (got == ':') {
        parsed.error = name + " needs a value";
      } else if (which >= kFirstLong) {
        parsed.error = name + " takes no value";
      } else if (is_long) {
        parsed.error = long_option_error(arg, table, command);
      } else {
        parsed.error = "unknown option " + name + "; see " + command + " --help";
      }
      return parsed;
    }
    size_t index = 0;
    // A long option carries its index in its val: 258 is entry 2. A letter is looked up, and is
    // sure to be found because getopt_long accepts just the table's letters.
    if (got >= kFirstLong) {
      index = size_t(got - kFirstLong);
    } else {
      while (table[index].letter != got) ++index;
    }
    parsed.options.push_back({index, optarg ? optarg : ""});
  }
  // Collects what the scan left unread: everything from the first operand on under '+', or what
  // follows "--".
  for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[i]);
  return parsed;
}

}  // namespace docwrap

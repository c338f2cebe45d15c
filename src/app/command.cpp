#include "app/command.h"

namespace docwrap {

const OptionLine kAnsweredOptions[2] = {
    {{"help", 'h', nullptr}, "show this help"},
    {{"version", 'V', nullptr}, "show docwrap's version"},
};

Question question_of(size_t answered_option) {
  return answered_option == 0 ? Question::help : Question::version;
}

std::string usage_line(std::string_view name, std::string_view synopsis) {
  return "usage: docwrap " + std::string(name) + " " + std::string(synopsis);
}

namespace {

// "  -o, --output FILE" or "      --dos": the option as its --help line starts.
std::string option_label(const OptionName& option) {
  std::string label = option.letter ? std::string("  -") + option.letter + (option.name ? ", " : "")
                                    : std::string("      ");
  if (option.name) label += std::string("--") + option.name;
  if (option.value) label += std::string(" ") + option.value;
  return label;
}

// The lines of help, the first after label, each from column on.
std::string option_entry(const std::string& label, std::string_view help, size_t column) {
  // Two blanks at least between the label and its help, or the help on a line of its own.
  std::string entry = label.size() + 2 > column ? label + "\n" + std::string(column, ' ')
                                                : label + std::string(column - label.size(), ' ');
  for (size_t start = 0;;) {
    const size_t end = help.find('\n', start);
    entry += std::string(help.substr(start, end - start)) + "\n";
    if (end == std::string_view::npos) return entry;
    entry += std::string(column, ' ');
    start = end + 1;
  }
}

}  // namespace

std::string help_text(const CommandHelp& help) {
  std::string text = usage_line(help.name, help.synopsis) + "\n" + std::string(help.about);
  for (size_t i = 0; i < help.options.size(); ++i) {
    const OptionLine& option = help.options[i];
    std::string label = option_label(option.name);
    // Options without help of their own are listed beside this one: "--dos, --image".
    while (i + 1 < help.options.size() && *help.options[i + 1].help == '\0') {
      label += ", " + option_text(help.options[++i].name);
    }
    text += option_entry(label, option.help, help.help_column);
  }
  return text + std::string(help.notes);
}

}  // namespace docwrap

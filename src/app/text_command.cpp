#include "app/text_command.h"

#include "app/document_source.h"
#include "app/message_format.h"
#include "app/options.h"
#include "app/output_file.h"
#include "app/program_file.h"
#include "app/standard_streams.h"
#include "app/text_forms.h"
#include "app/usage.h"
#include "image_file/image_file.h"
#include "platform/terminal_text.h"

namespace docwrap {

namespace {

const char kUsage[] = "usage: docwrap text FILE [--clone | --utf8 | --cp437 | --plain] [-o OUTPUT]";

enum class TextForm { source, clone, utf8, cp437, plain };

// Each form's option, then the others'.
struct TextOption {
  OptionName option;
  TextForm form;
};

enum : size_t { kOutputOption = 4, kHelpOption, kVersionOption };

constexpr OptionName kOptions[] = {
    {"clone", 0, false},   {"utf8", 0, false},   {"cp437", 0, false},     {"plain", 0, false},
    {"output", 'o', true}, {"help", 'h', false}, {"version", 'V', false},
};
constexpr TextForm kForms[] = {TextForm::clone, TextForm::utf8, TextForm::cp437, TextForm::plain};
static_assert(std::size(kForms) == kOutputOption && std::size(kOptions) == kVersionOption + 1);

const char kHelp[] =
    "usage: docwrap text FILE [--clone | --utf8 | --cp437 | --plain] [-o OUTPUT]\n"
    "Writes the document in FILE, a DOS program or a program for this machine, back\n"
    "as the UTF-8 text with markup that docwrap build --like FILE turns into the\n"
    "same document, naming on standard error what it would not give back as it is.\n"
    "A FILE of - is read from standard input; the text goes to standard output, or\n"
    "to OUTPUT with -o (- for standard output).\n"
    "\n"
    "      --clone     the text as the viewer's Alt-F writes it: CP437, TABs as\n"
    "                  eight blanks, CR LF behind each line\n"
    "      --utf8      the same in UTF-8 with LF line ends (marker bytes as glyphs)\n"
    "      --cp437     every line's bytes as stored, CR LF behind each\n"
    "      --plain     the text as the viewer's screen shows it, to read or search:\n"
    "                  colour markers left out, marks and TABs as blanks, no\n"
    "                  trailing blanks, UTF-8, the pages one after another\n"
    "  -o, --output FILE\n"
    "                  write the text to FILE instead of standard output\n"
    "  -h, --help      show this help\n"
    "  -V, --version   show docwrap's version\n";

// What the build would not give back as it is, one line each.
std::vector<std::string> source_notes(const DocumentSource& source) {
  std::vector<std::string> notes;
  if (!source.wide_lines.empty()) {
    const size_t more = source.wide_lines.size() - 1;
    notes.push_back("line " + with_commas(source.wide_lines[0]) +
                    (more == 0 ? " is" : " and " + with_commas(more) + " more are") +
                    " wider than 80 columns: docwrap build wraps " + (more == 0 ? "it" : "them") +
                    " unless given --no-wrap");
  }
  if (source.marker_clash) {
    notes.push_back(*source.marker_clash +
                    ": docwrap build cannot make this document again with its marker bytes");
  }
  return notes;
}

}  // namespace

int text_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed = parse_options(args, kOptions, OptionOrder::anywhere, "docwrap text");
  if (parsed.error) {
    report(err, "docwrap text", *parsed.error);
    return 2;
  }
  std::optional<size_t> chosen;
  std::string output = "-";
  for (const ParsedOption& given : parsed.options) {
    if (given.index == kHelpOption || given.index == kVersionOption) {
      return answer(given.index == kHelpOption ? Question::help : Question::version, kHelp,
                    "docwrap text", out, err);
    }
    if (given.index == kOutputOption) {
      output = given.value;
    } else if (chosen && *chosen != given.index) {
      report(err, "docwrap text",
             option_text(kOptions[*chosen]) + " and " + option_text(kOptions[given.index]) +
                 " ask for two forms; give one. " + kUsage);
      return 2;
    } else {
      chosen = given.index;
    }
  }
  if (parsed.operands.size() > 1) {
    report(err, "docwrap text", "more than one FILE: \"" + parsed.operands[1] + "\"; " + kUsage);
    return 2;
  }
  if (parsed.operands.empty()) {
    report(err, "docwrap text", std::string("no FILE; ") + kUsage);
    return 2;
  }
  const std::string& file = parsed.operands[0];
  if (output != "-" && same_file(output, file)) {
    report(err, "docwrap text",
           "-o " + output +
               " is the same file as FILE; it would replace the document: choose "
               "another output");
    return 2;
  }
  DocumentFile doc = load_document_argument(file);
  if (!doc.load.ok) {
    report(err, "docwrap text", doc.load.error);
    return 2;  // refused as view refuses it
  }
  const DocImage image = doc.load.loaded.view();
  // A terminal gets glyphs, never a document's bytes: they could set its title,
  // turn on mouse reports or make it answer into the shell's input.
  const bool terminal = output == "-" && writes_to_terminal(out);
  std::string text;
  const TextForm form = chosen ? kForms[*chosen] : TextForm::source;
  switch (form) {
    case TextForm::source: {
      DocumentSource source = document_source(image);
      for (const std::string& note : source_notes(source)) {
        report(err, "docwrap text", (file == "-" ? kStandardInputName : file) + ": " + note);
      }
      text = std::move(source.text);
      break;
    }
    case TextForm::clone:
      text = clone_text(image, terminal);
      break;
    case TextForm::utf8:
      text = clone_text(image, true);
      break;
    case TextForm::cp437:
      text = stored_text(image, terminal);
      break;
    case TextForm::plain:
      text = screen_text(image);
      break;
  }
  // The plain form holds glyphs and its own line ends and form feeds alone.
  if (terminal && form != TextForm::plain) text = quote_controls_in_lines(text);
  return write_output(output, std::vector<uint8_t>(text.begin(), text.end()), false, out, err,
                      "docwrap text");
}

}  // namespace docwrap

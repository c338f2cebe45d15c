#include "app/html_command.h"

#include <optional>

#include "app/html_page.h"
#include "app/options.h"
#include "app/output_file.h"
#include "app/program_file.h"
#include "app/standard_streams.h"
#include "app/usage.h"

namespace docwrap {

namespace {

const char kUsage[] = "usage: docwrap html FILE -o OUT [--lang TAG]";

const char kHelp[] =
    "usage: docwrap html FILE -o OUT [--lang TAG]\n"
    "Writes the document in FILE, a DOS program or a program for this machine, as\n"
    "one web page that needs nothing else, online or off. Without JavaScript it\n"
    "shows the pages as text, with a contents bar, the F2 and F3 marks and the help\n"
    "box; with JavaScript the document's own viewer runs in it, key for key.\n"
    "A FILE of - is read from standard input.\n"
    "\n"
    "  -o, --output OUT  the page to write; - for standard output\n"
    "      --lang TAG    the document's language, such as de or fr-CH, for screen\n"
    "                    readers and hyphenation; without it the page names none\n"
    "  -h, --help        show this help\n"
    "  -V, --version     show docwrap's version\n";

constexpr char kWho[] = "docwrap html";

enum : size_t { kOutputOption, kLangOption, kHelpOption, kVersionOption };
constexpr OptionName kOptions[] = {
    {"output", 'o', true},
    {"lang", 0, true},
    {"help", 'h', false},
    {"version", 'V', false},
};

}  // namespace

int html_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed = parse_options(args, kOptions, OptionOrder::anywhere, kWho);
  if (parsed.error) {
    report(err, kWho, *parsed.error);
    return 2;
  }
  std::string output;
  std::optional<std::string> lang;
  for (const ParsedOption& given : parsed.options) {
    if (given.index == kHelpOption || given.index == kVersionOption) {
      return answer(given.index == kHelpOption ? Question::help : Question::version, kHelp, kWho,
                    out, err);
    }
    if (given.index == kLangOption) {
      lang = given.value;
    } else {
      output = given.value;
    }
  }
  if (lang && !is_language_tag(*lang)) {
    report(err, kWho, "--lang wants a language tag such as de, fr or pt-BR, not \"" + *lang + "\"");
    return 2;
  }
  if (parsed.operands.size() > 1) {
    report(err, kWho, "more than one FILE: \"" + parsed.operands[1] + "\"; " + kUsage);
    return 2;
  }
  if (parsed.operands.empty()) {
    report(err, kWho, std::string("no FILE; ") + kUsage);
    return 2;
  }
  const std::string& file = parsed.operands[0];
  if (output.empty()) {
    report(err, kWho, std::string("no -o OUT; ") + kUsage);
    return 2;
  }
  if (output != "-" && same_file(output, file)) {
    report(err, kWho, "-o " + output + " is the same file as FILE; choose another OUT");
    return 2;
  }
  DocumentFile doc = load_document_argument(file);
  if (!doc.load.ok) {
    report(err, kWho, doc.load.error);
    return 2;
  }
  if (!has_web_viewer()) {
    report(err, kWho,
           "warning: this docwrap was built without the browser viewer: the page shows the text "
           "alone, without the live viewer");
  }
  const std::string page = html_page(doc.load.loaded.view(), has_web_viewer(), lang.value_or(""));
  return write_output(output, std::vector<uint8_t>(page.begin(), page.end()), false, out, err,
                      kWho);
}

}  // namespace docwrap

/*
 * Turns one document into one web page. The option table's setters fill an HtmlRequest, the
 * finished request is checked, and then the document is loaded, rendered to a string in memory and
 * written. Misuse or a document that does not load returns 2 before any output is written; after
 * that the status is write_output's.
 */
#include "app/html_command.h"

#include <optional>

#include "app/command.h"
#include "app/html_page.h"
#include "app/output_file.h"
#include "app/program_file.h"
#include "app/standard_streams.h"
#include "app/usage.h"

namespace docwrap {

namespace {

struct HtmlRequest {
  std::string output;
  // Unset means no --lang and skips the tag check; a given but empty tag is set, so
  // is_language_tag refuses it.
  std::optional<std::string> lang;
};

std::optional<std::string> set_output(HtmlRequest& request, const GivenOption& given) {
  request.output = given.value;
  return std::nullopt;
}

std::optional<std::string> set_lang(HtmlRequest& request, const GivenOption& given) {
  request.lang = given.value;
  return std::nullopt;
}

constexpr CommandOption<HtmlRequest> kOptions[] = {
    {{"output", 'o', "OUT"}, "the page to write; - for standard output", set_output},
    {{"lang", 0, "TAG"},
     "the document's language, such as de or fr-CH, for screen\n"
     "readers and hyphenation; without it the page names none",
     set_lang},
};

const Command<HtmlRequest> kHtml = {
    "html",
    "FILE -o OUT [--lang TAG]",
    OptionOrder::anywhere,
    "Writes the document in FILE, a DOS program or a program of any target, as\n"
    "one web page that needs nothing else, online or off. Without JavaScript it\n"
    "shows the pages as text, with a contents bar, the F2 and F3 marks and the help\n"
    "box; with JavaScript the document's own viewer runs in it, key for key.\n"
    "A FILE of - is read from standard input.\n"
    "\n",
    kOptions,
    20,
    "",
};

// Has to equal kHtml.who(), which starts the messages from read_command_line, so that every error
// reads alike.
constexpr char kWho[] = "docwrap html";

}  // namespace

int html_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  HtmlRequest request;
  std::vector<std::string> operands;
  // The tag is judged only after this returns, so "--lang 12 --help" still prints the help, while
  // "--lang 12" without it ends in the error below.
  if (auto status = read_command_line(kHtml, args, request, operands, out, err)) return *status;
  // The last --lang given counts, as the last -o does.
  if (request.lang && !is_language_tag(*request.lang)) {
    report(err, kWho,
           "--lang wants a language tag such as de, fr or pt-BR, not \"" + *request.lang + "\"");
    return 2;
  }
  if (operands.size() > 1) {
    report(err, kWho, "more than one FILE: \"" + operands[1] + "\"; " + kHtml.usage());
    return 2;
  }
  if (operands.empty()) {
    report(err, kWho, "no FILE; " + kHtml.usage());
    return 2;
  }
  const std::string& output = request.output;
  const std::string& file = operands[0];
  if (output.empty()) {
    report(err, kWho, "no -o OUT; " + kHtml.usage());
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
  // Only a warning: the run goes on, and html_page gets the same answer and leaves out the live
  // screen and its script.
  if (!has_web_viewer()) {
    report(err, kWho,
           "warning: this docwrap was built without the browser viewer: the page shows the text "
           "alone, without the live viewer");
  }
  // An empty lang makes html_page write a plain <html> tag without the attribute.
  const std::string page =
      html_page(doc.load.loaded.view(), has_web_viewer(), request.lang.value_or(""));
  return write_output(output, std::vector<uint8_t>(page.begin(), page.end()), false, out, err,
                      kWho);
}

CommandEntry html_entry() {
  return entry_of(kHtml, html_command);
}

}  // namespace docwrap

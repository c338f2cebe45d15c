/*
 * Writes a document's text in one of five forms, to standard output or a file. The command line
 * fills a TextRequest and the operands; text_command then loads the document, builds the whole
 * text in memory and hands it to write_output in one call, whose status it returns. Misuse and a
 * document that does not load end with status 2 before any text is written. Whether the text goes
 * to a terminal changes both the form's encoding and whether its controls are quoted.
 */
#include "app/text_command.h"

#include "app/command.h"
#include "app/document_source.h"
#include "app/message_format.h"
#include "app/output_file.h"
#include "app/program_file.h"
#include "app/standard_streams.h"
#include "app/text_forms.h"
#include "app/usage.h"
#include "image_file/image_file.h"
#include "terminal/terminal_text.h"

namespace docwrap {

namespace {

enum class TextForm { source, clone, utf8, cp437, plain };

struct TextRequest {
  TextForm form = TextForm::source;
  std::string form_option;  // the option that chose form, if one did
  std::string output = "-";
};

// Declared ahead of its definition because the two need each other: set_form calls it, and its
// message uses kText, whose option table holds set_form.
std::string two_forms(const std::string& first, const std::string& second);

// Each form gets its own instance, so that the option table can point at a plain function. A
// conflict is judged by form_option, since form alone reads source both before any choice and by
// default. Giving --utf8 twice passes, while --clone followed by --utf8 is refused with both
// options named.
template <TextForm form>
std::optional<std::string> set_form(TextRequest& request, const GivenOption& given) {
  if (!request.form_option.empty() && request.form != form) {
    return two_forms(request.form_option, given.name);
  }
  request.form = form;
  request.form_option = given.name;
  return std::nullopt;
}

std::optional<std::string> set_output(TextRequest& request, const GivenOption& given) {
  request.output = given.value;
  return std::nullopt;
}

// The source form has no entry here: it is what a TextRequest starts with, so it is had by giving
// no form option.
constexpr CommandOption<TextRequest> kOptions[] = {
    {{"clone", 0, nullptr},
     "the text as the viewer's Alt-F writes it: CP437, TABs as\n"
     "eight blanks, CR LF behind each line",
     set_form<TextForm::clone>},
    {{"utf8", 0, nullptr},
     "the same in UTF-8 with LF line ends (marker bytes as glyphs)",
     set_form<TextForm::utf8>},
    {{"cp437", 0, nullptr},
     "every line's bytes as stored, CR LF behind each",
     set_form<TextForm::cp437>},
    {{"plain", 0, nullptr},
     "the text as the viewer's screen shows it, to read or search:\n"
     "colour markers left out, marks and TABs as blanks, no\n"
     "trailing blanks, UTF-8, the pages one after another",
     set_form<TextForm::plain>},
    {{"output", 'o', "FILE"}, "write the text to FILE instead of standard output", set_output},
};

const Command<TextRequest> kText = {
    "text",
    "FILE [--clone | --utf8 | --cp437 | --plain] [-o OUTPUT]",
    OptionOrder::anywhere,
    "Writes the document in FILE, a DOS program or a program of any target, back\n"
    "as the UTF-8 text with markup that docwrap build --like FILE turns into the\n"
    "same document, naming on standard error what it would not give back as it is.\n"
    "A FILE of - is read from standard input; the text goes to standard output, or\n"
    "to OUTPUT with -o (- for standard output).\n"
    "\n",
    kOptions,
    18,
    "",
};

std::string two_forms(const std::string& first, const std::string& second) {
  return first + " and " + second + " ask for two forms; give one. " + kText.usage();
}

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
  TextRequest request;
  std::vector<std::string> operands;
  if (auto status = read_command_line(kText, args, request, operands, out, err)) return *status;
  if (operands.size() > 1) {
    report(err, "docwrap text", "more than one FILE: \"" + operands[1] + "\"; " + kText.usage());
    return 2;
  }
  if (operands.empty()) {
    report(err, "docwrap text", "no FILE; " + kText.usage());
    return 2;
  }
  const std::string& output = request.output;
  const std::string& file = operands[0];
  // Refused before the document is loaded and long before the output is written. An output of -
  // means standard output and not a file of that name, so it is not compared.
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
  const TextForm form = request.form;
  switch (form) {
    case TextForm::source: {
      DocumentSource source = document_source(image);
      // The notes go to err, which leaves the text on out fit to be fed to docwrap build.
      for (const std::string& note : source_notes(source)) {
        report(err, "docwrap text", (file == "-" ? kStandardInputName : file) + ": " + note);
      }
      text = std::move(source.text);
      break;
    }
    // On a terminal this gives the same text as --utf8, glyphs with LF. Through a pipe or with -o
    // FILE it stays CP437 with CR LF, even if standard output is a terminal.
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
  // The copy goes byte by byte, so CP437 bytes pass unchanged: a char holding E1h may be negative,
  // but it becomes 225 as a uint8_t.
  return write_output(output, std::vector<uint8_t>(text.begin(), text.end()), false, out, err,
                      "docwrap text");
}

CommandEntry text_entry() {
  return entry_of(kText, text_command);
}

}  // namespace docwrap

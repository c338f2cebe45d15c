#include "app/text_command.h"

#include "app/document_source.h"
#include "app/message_format.h"
#include "app/program_file.h"
#include "app/standard_streams.h"
#include "app/usage.h"
#include "image_file/image_file.h"
#include "pc/cp437.h"
#include "pc/utf8.h"
#include "platform/terminal_text.h"

namespace docwrap {

namespace {

const char kUsage[] = "usage: docwrap text FILE [--clone | --utf8 | --cp437]";

enum class TextForm { source, clone, utf8, cp437 };

struct FormOption {
  const char* name;
  TextForm form;
};

constexpr FormOption kForms[] = {
    {"--clone", TextForm::clone},
    {"--utf8", TextForm::utf8},
    {"--cp437", TextForm::cp437},
};

const char kHelp[] =
    "usage: docwrap text FILE [--clone | --utf8 | --cp437]\n"
    "Writes the document in FILE, a DOS program or a program for this machine, back\n"
    "as the UTF-8 text with markup that docwrap build --like FILE turns into the\n"
    "same document, naming on standard error what it would not give back as it is.\n"
    "A FILE of - is read from standard input.\n"
    "\n"
    "      --clone     the text as the viewer's Alt-F writes it: CP437, TABs as\n"
    "                  eight blanks, CR LF behind each line\n"
    "      --utf8      the same in UTF-8 with LF line ends\n"
    "      --cp437     every line's bytes as stored, CR LF behind each\n"
    "  -h, --help      show this help\n"
    "  -V, --version   show docwrap's version\n";

// A program is docwrap with an image behind it; far more from a pipe is no document.
constexpr size_t kMaxPipedDocument = 64u << 20;

// FILE, or standard input for "-".
DocumentFile load_named(const std::string& file) {
  if (file != "-") return load_document_file(file);
  std::string bytes;
  std::string error;
  if (!read_standard_input(bytes, kMaxPipedDocument, error)) {
    DocumentFile refused;
    refused.load.error = error;
    return refused;
  }
  return load_document_bytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), kStandardInputName);
}

void put_byte(std::string& out, uint8_t byte, bool utf8) {
  if (utf8) {
    out += encode_utf8(cp437_to_unicode(byte));
  } else {
    out += static_cast<char>(byte);
  }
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

std::string clone_text(const DocImage& doc, bool utf8) {
  std::string out;
  for (const std::string& line : lines_of(doc)) {
    for (const char c : line) {
      const uint8_t byte = static_cast<uint8_t>(c);
      if (byte == kTab) {
        out.append(kTabWidth, ' ');
      } else {
        put_byte(out, byte, utf8);
      }
    }
    out += utf8 ? "\n" : "\r\n";
  }
  return out;
}

std::string stored_text(const DocImage& doc, bool glyphs) {
  std::string out;
  for (const std::string& line : lines_of(doc)) {
    for (const char c : line) {
      const uint8_t byte = static_cast<uint8_t>(c);
      put_byte(out, byte, glyphs && byte != kTab);
    }
    out += glyphs ? "\n" : "\r\n";
  }
  return out;
}

int text_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  const FormOption* chosen = nullptr;
  for (const std::string& arg : args) {
    if (Question question = question_of(arg); question != Question::none) {
      return answer(question, kHelp, "docwrap text", out, err);
    }
    const FormOption* form = nullptr;
    for (const FormOption& option : kForms) {
      if (arg == option.name) form = &option;
    }
    if (form && chosen && chosen != form) {
      report(err, "docwrap text",
             std::string(chosen->name) + " and " + form->name + " ask for two forms; give one. " +
                 kUsage);
      return 2;
    }
    if (form) {
      chosen = form;
    } else if (arg.size() > 1 && arg[0] == '-') {
      report(err, "docwrap text", "unknown option " + arg + "; see docwrap text --help");
      return 2;
    } else if (!file.empty()) {
      report(err, "docwrap text", "more than one FILE: \"" + arg + "\"; " + kUsage);
      return 2;
    } else {
      file = arg;
    }
  }
  if (file.empty()) {
    report(err, "docwrap text", std::string("no FILE; ") + kUsage);
    return 2;
  }
  DocumentFile doc = load_named(file);
  if (!doc.load.ok) {
    report(err, "docwrap text", doc.load.error);
    return 2;  // refused as view refuses it
  }
  const DocImage image = doc.load.loaded.view();
  // A terminal gets glyphs, never a document's bytes: they could set its title,
  // turn on mouse reports or make it answer into the shell's input.
  const bool terminal = writes_to_terminal(out);
  std::string text;
  switch (chosen ? chosen->form : TextForm::source) {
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
  }
  if (terminal) text = quote_controls_in_lines(text);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return finish_output(out, err, "docwrap text");
}

}  // namespace docwrap

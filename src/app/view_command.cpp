#include "app/view_command.h"

#include <fcntl.h>
#include <unistd.h>

#include "app/options.h"
#include "app/program_file.h"
#include "app/standard_streams.h"
#include "app/text_forms.h"
#include "app/usage.h"
#include "app/view_document.h"

namespace docwrap {

namespace {

const char kUsage[] = "usage: docwrap view FILE [SWITCH]";

const char kHelp[] =
    "usage: docwrap view FILE [SWITCH]\n"
    "Shows FILE, a DOS program or a program for this machine, in the terminal as its\n"
    "PC viewer does: 24 lines above the status line; F1 lists the keys, ESC leaves.\n"
    "A FILE of - is read from standard input, and the keys from the terminal. Without\n"
    "a switch and with standard output not a terminal (docwrap view FILE | less),\n"
    "the text is written as the screen shows it, as docwrap text --plain writes it.\n"
    "What follows FILE is the viewer's command line, one switch:\n"
    "  /s  write the pages through standard output\n"
    "  /c  wait for the display's retrace (no effect in a terminal)\n"
    "  /p  pause mode: every key shows the next page\n"
    "  /h  print the document without showing it\n"
    "\n"
    "  -h, --help      show this help\n"
    "  -V, --version   show docwrap's version\n";

constexpr OptionName kOptions[] = {{"help", 'h', false}, {"version", 'V', false}};

// The document came through standard input; the keys come from the terminal, as
// a pager reads them. Without one, standard input is left at its end.
void keys_from_terminal() {
  int tty = open("/dev/tty", O_RDONLY | O_CLOEXEC);
  if (tty < 0) tty = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (tty < 0) return;
  dup2(tty, STDIN_FILENO);
  close(tty);
}

}  // namespace

int view_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Options only before FILE: what follows it is the viewer's own command line.
  ParsedArgs parsed = parse_options(args, kOptions, OptionOrder::before_operands, "docwrap view");
  if (parsed.error) {
    report(err, "docwrap view", *parsed.error);
    return 2;
  }
  if (!parsed.options.empty()) {
    const bool help = kOptions[parsed.options.front().index].letter == 'h';
    return answer(help ? Question::help : Question::version, kHelp, "docwrap view", out, err);
  }
  if (parsed.operands.empty()) {
    report(err, "docwrap view", std::string("no FILE; ") + kUsage);
    return 2;
  }
  const std::string& file = parsed.operands[0];
  DocumentFile doc = load_document_argument(file);
  if (!doc.load.ok) {
    report(err, "docwrap view", doc.load.error);
    return 2;
  }
  const std::vector<std::string> switches(parsed.operands.begin() + 1, parsed.operands.end());
  // As a pager does when piped: the text a reader sees, with nothing to page.
  if (switches.empty() && !writes_to_terminal(out)) {
    const std::string text = screen_text(doc.load.loaded.view());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return finish_output(out, err, "docwrap view");
  }
  if (file == "-") keys_from_terminal();
  err.flush();
  view_document(doc.load.loaded, switches,
                {"docwrap view", "docwrap view " + shell_word(file), shell_word(file)});
}

}  // namespace docwrap

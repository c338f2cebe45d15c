/*
 * Runs the view command: the arguments are parsed, the document loaded, and then one of two ways
 * taken. With no switch and output that is not a terminal, the page text is written and a status
 * returned; otherwise control passes to view_document, which does not come back. The switch table
 * here feeds both this command's help and docwrap's general help.
 */
#include "app/view_command.h"

#include <fcntl.h>
#include <unistd.h>

#include "app/program_file.h"
#include "app/standard_streams.h"
#include "app/text_forms.h"
#include "app/usage.h"
#include "app/view_document.h"

namespace docwrap {

const ViewerSwitch kViewerSwitches[4] = {
    {"/s", "write the pages through standard output"},
    {"/c", "wait for the display's retrace (no effect in a terminal)"},
    {"/p", "pause mode: every key shows the next page"},
    {"/h", "print the document without showing it"},
};

std::string switch_lines() {
  std::string lines;
  for (const ViewerSwitch& viewer_switch : kViewerSwitches) {
    lines += std::string("  ") + viewer_switch.name + "  " + viewer_switch.help + "\n";
  }
  return lines;
}

namespace {

// Empty because view fills in no options of its own; read_command_line still takes a request to
// fill.
struct ViewRequest {};

// The help text is put together at program start by calling switch_lines. That works because
// kViewerSwitches holds just pointers to literals and is ready before such start-up code runs.
const Command<ViewRequest> kView = {
    "view",
    "FILE [SWITCH]",
    OptionOrder::before_operands,
    "Shows FILE, a DOS program or a program of any target, in the terminal as its\n"
    "PC viewer does: 24 lines above the status line; F1 lists the keys, ESC leaves.\n"
    "A FILE of - is read from standard input, and the keys from the terminal. Without\n"
    "a switch and with standard output not a terminal (docwrap view FILE | less),\n"
    "the text is written as the screen shows it, as docwrap text --plain writes it.\n"
    "What follows FILE is the viewer's command line, one switch:\n" +
        switch_lines() + "\n",
    {},
    18,
    "",
};

// The document came through standard input; the keys come from the terminal, as
// a pager reads them. Without one, standard input is left at its end.
void keys_from_terminal() {
  int tty = open("/dev/tty", O_RDONLY | O_CLOEXEC);
  // With no terminal to open, reads from /dev/null report end of file at once.
  if (tty < 0) tty = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (tty < 0) return;
  // The copy made by dup2 does not inherit O_CLOEXEC, so standard input stays open across an exec.
  dup2(tty, STDIN_FILENO);
  close(tty);
}

}  // namespace

int view_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ViewRequest request;
  std::vector<std::string> operands;
  // A status here means the command line has already settled the outcome, so nothing is loaded.
  if (auto status = read_command_line(kView, args, request, operands, out, err)) return *status;
  if (operands.empty()) {
    report(err, "docwrap view", "no FILE; " + kView.usage());
    return 2;
  }
  const std::string& file = operands[0];
  DocumentFile doc = load_document_argument(file);
  if (!doc.load.ok) {
    report(err, "docwrap view", doc.load.error);
    return 2;
  }
  // Operands after FILE go on unchecked; judging them is left to the viewer.
  const std::vector<std::string> switches(operands.begin() + 1, operands.end());
  // As a pager does when piped: the text a reader sees, with nothing to page.
  if (switches.empty() && !writes_to_terminal(out)) {
    const std::string text = screen_text(doc.load.loaded.view());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return finish_output(out, err, "docwrap view");
  }
  // Must follow the load, which takes the document from standard input; swapping the descriptor
  // earlier would lose it.
  if (file == "-") keys_from_terminal();
  // view_document never returns, so pending messages go out before the viewer takes the screen.
  err.flush();
  view_document(doc.load.loaded, switches,
                {"docwrap view", "docwrap view " + shell_word(file), shell_word(file)});
}

CommandEntry view_entry() {
  return entry_of(kView, view_command);
}

}  // namespace docwrap

#include "app/view_command.h"

#include "app/program_file.h"
#include "app/usage.h"
#include "app/view_document.h"

namespace docwrap {

namespace {

const char kUsage[] = "usage: docwrap view FILE [SWITCH]";

const char kHelp[] =
    "usage: docwrap view FILE [SWITCH]\n"
    "Shows FILE, a DOS program or a program for this machine, in the terminal as its\n"
    "PC viewer does: 24 lines above the status line; F1 lists the keys, ESC leaves.\n"
    "What follows FILE is the viewer's command line, one switch:\n"
    "  /s  write the pages through standard output\n"
    "  /c  wait for the display's retrace (no effect in a terminal)\n"
    "  /p  pause mode: every key shows the next page\n"
    "  /h  print the document without showing it\n"
    "\n"
    "  -h, --help      show this help\n"
    "  -V, --version   show docwrap's version\n";

}  // namespace

int view_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    report(err, "docwrap view", std::string("no FILE; ") + kUsage);
    return 2;
  }
  // Only before FILE: what follows it is the viewer's own command line.
  if (Question question = question_of(args[0]); question != Question::none) {
    return answer(question, kHelp, "docwrap view", out, err);
  }
  if (args[0].size() > 1 && args[0][0] == '-') {
    report(err, "docwrap view", "unknown option " + args[0] + "; see docwrap view --help");
    return 2;
  }
  DocumentFile doc = load_document_file(args[0]);
  if (!doc.load.ok) {
    report(err, "docwrap view", doc.load.error);
    return 2;
  }
  err.flush();
  view_document(doc.load.loaded, std::vector<std::string>(args.begin() + 1, args.end()),
                "docwrap view");
}

}  // namespace docwrap

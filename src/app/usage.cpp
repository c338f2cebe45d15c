/*
 * Writes the program's help, version and error lines and turns the outcome into an exit status.
 * Error lines go through report, which quotes control bytes in names and arguments. Normal output
 * ends in finish_output, where a failed write becomes status 1; a wrong command line gives 2.
 */
#include "app/usage.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/terminal_text.h"

namespace docwrap {

// The extern declaration in usage.h has to come first: a const array at namespace scope is
// otherwise local to its file, and other files could not link to it.
const char kDocwrapHelp[] =
    "usage: docwrap view FILE [SWITCH...]\n"
    "       docwrap build INPUT -o OUTPUT [OPTION...]\n"
    "       docwrap text FILE [--clone | --utf8 | --cp437 | --plain] [-o OUTPUT]\n"
    "       docwrap info [--json] FILE...\n"
    "       docwrap html FILE -o OUT\n"
    "       docwrap --help | -h | --version | -V\n"
    "\n"
    "Every command answers --help (-h) and --version (-V): docwrap build --help\n"
    "lists build's options. A long option may be cut short while it stays unique;\n"
    "-- ends the options. A FILE or INPUT of - is standard input, an OUTPUT of -\n"
    "standard output.\n"
    "\n"
    "view shows a document (an image file or a self-displaying program) in the\n"
    "terminal, page by page, as its PC viewer does; into a pipe it writes the text.\n"
    "The arguments after FILE are the viewer's command line; it takes one switch, in\n"
    "lower case:\n"
    "  /s  write the pages through standard output\n"
    "  /c  wait for the display's retrace (no effect in a terminal)\n"
    "  /p  pause mode: every key shows the next page\n"
    "  /h  print the document without showing it\n"
    "\n"
    "build makes a document from a text (docwrap build --help). text writes a\n"
    "document back as that text, to be edited and built again with --like FILE;\n"
    "--clone gives the text as the viewer's Alt-F writes it, --utf8 the same in\n"
    "UTF-8, --cp437 the lines' bytes as stored, --plain the pages as the screen\n"
    "shows them. info shows a document's settings.\n"
    "html writes a document as one web page: its pages as text, and the viewer\n"
    "running in the browser.\n"
    "\n"
    "Environment:\n"
    "  DOCWRAP_PRINTER  the printer: a file or device to append to, or |command to\n"
    "                   pipe each print job to; unset: |lp, else |lpr, else none\n"
    "  DOCWRAP_ADAPTER  mono: show the screen as a monochrome adapter does\n"
    "  DOCWRAP_MOUSE    off: run without the mouse\n"
    "  DOCWRAP_RESIZE   off: do not ask a terminal smaller than 80x25 to grow\n"
    "\n"
    "Exit status:\n"
    "  0      success, and every way the viewer ends by itself\n"
    "  1      a write failed: the printer, the clone file, standard output, OUTPUT\n"
    "  2      a wrong command line, or an input that is missing, unreadable, damaged\n"
    "         or refused; or a terminal that cannot show the screen\n"
    "  128+N  ended by signal N\n"
    "\n"
    "More in the man page docwrap(1).\n";

namespace {

constexpr const char* kCommands = "docwrap {view|build|text|info} ARGS..., or docwrap --help";

}  // namespace

// An empty command stands for none given and gets its own message; the status is the same.
int usage_error(std::string_view command) {
  if (command.empty()) {
    report(std::cerr, "docwrap", std::string("no command; usage: ") + kCommands);
  } else {
    report(std::cerr, "docwrap",
           "unknown command \"" + std::string(command) + "\"; usage: " + kCommands);
  }
  return 2;
}

// Anything but version prints the help, Question::none included, so call this only once a question
// was asked.
int answer(Question question, std::string_view help, std::string_view who, std::ostream& out,
           std::ostream& err) {
  if (question == Question::version) {
    out << "docwrap " << DOCWRAP_VERSION << "\n";
  } else {
    out << help;
  }
  // Even help is checked: written to a full disk it gives 1, not 0.
  return finish_output(out, err, who);
}

void report(std::ostream& err, std::string_view who, std::string_view message) {
  // The line end is added after the quoting, so it stays a real line break while one inside
  // message does not.
  err << quote_controls(who) << ": " << quote_controls(message) << "\n";
}

int finish_output(std::ostream& out, std::ostream& err, std::string_view who) {
  // Buffered bytes may fail only when pushed out, so the flush comes before the test. The stream
  // also remembers an earlier failed write, which the test then catches too.
  out.flush();
  if (out) return 0;
  report(err, who, "cannot write to standard output");
  return 1;
}

}  // namespace docwrap

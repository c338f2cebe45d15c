/*
 * Builds docwrap's own help from the command table, and gives commands shared ways to answer,
 * report and finish. Help and version text go to out through answer, which ends in finish_output,
 * so a failed write becomes exit status 1. Errors take the other path, through report to the error
 * stream, with the status left to the caller.
 */
#include "app/usage.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "app/commands.h"
#include "app/view_command.h"
#include "terminal/terminal_text.h"

namespace docwrap {

namespace {

// Ends in a colon because docwrap_help puts the switch list straight after it.
const char kAbout[] =
    "Every command answers --help (-h) and --version (-V): docwrap build --help\n"
    "lists build's options. A long option may be cut short while it stays unique;\n"
    "-- ends the options. A FILE or INPUT of - is standard input, an OUTPUT of -\n"
    "standard output.\n"
    "\n"
    "view shows a document (an image file or a self-displaying program) in the\n"
    "terminal, page by page, as its PC viewer does; into a pipe it writes the text.\n"
    "The arguments after FILE are the viewer's command line; it takes one switch, in\n"
    "lower case:\n";

// The leading line end leaves a blank line after the switch list.
const char kMore[] =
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

// "docwrap {view|build|...} ARGS..., or docwrap --help"
std::string command_choice() {
  // The bar goes before each name but the first, so the list neither starts nor ends with one.
  std::string names;
  for (const CommandEntry& command : commands()) {
    names += (names.empty() ? "" : "|") + std::string(command.name);
  }
  return "docwrap {" + names + "} ARGS..., or docwrap --help";
}

}  // namespace

std::string docwrap_help() {
  std::string usage;
  for (const CommandEntry& command : commands()) {
    // The first line opens with "usage: " and later ones with seven blanks, the same width, so the
    // commands stand in one column.
    usage += (usage.empty() ? "usage: " : "       ") + std::string("docwrap ") +
             std::string(command.name) + " " + std::string(command.synopsis) + "\n";
  }
  std::string answered;
  for (const OptionLine& option : kAnsweredOptions) {
    answered +=
        (answered.empty() ? "" : " | ") + option_text(option.name) + " | -" + option.name.letter;
  }
  // The second line end sets the usage lines apart from the prose that follows.
  usage += "       docwrap " + answered + "\n\n";
  return usage + kAbout + switch_lines() + kMore;
}

int usage_error(std::string_view command) {
  if (command.empty()) {
    report(std::cerr, "docwrap", "no command; usage: " + command_choice());
  } else {
    report(std::cerr, "docwrap",
           "unknown command \"" + std::string(command) + "\"; usage: " + command_choice());
  }
  // The status kMore documents for a wrong command line; both branches share it.
  return 2;
}

int answer(Question question, std::string_view help, std::string_view who, std::ostream& out,
           std::ostream& err) {
  // Whatever is not version gets the help, Question::none included, so a caller must rule out none
  // before calling.
  if (question == Question::version) {
    out << "docwrap " << DOCWRAP_VERSION << "\n";
  } else {
    out << help;
  }
  return finish_output(out, err, who);
}

void report(std::ostream& err, std::string_view who, std::string_view message) {
  // The two parts are quoted but the closing line end is not: a line end inside a file name cannot
  // split the message, while the message still ends its line.
  err << quote_controls(who) << ": " << quote_controls(message) << "\n";
}

int finish_output(std::ostream& out, std::ostream& err, std::string_view who) {
  // Buffered text may meet its write error only here, so the flush has to come before the test. A
  // failure from an earlier write also counts, since the stream keeps its error state.
  out.flush();
  if (out) return 0;
  report(err, who, "cannot write to standard output");
  return 1;
}

}  // namespace docwrap

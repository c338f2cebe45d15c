/*
 * Exercises a made-up command, `kCommand`, in two ways: its generated help text and the reading of
 * a command line against its options. The setters write what they are given into a `Request`
 * instead of acting on it, so a case can tell which options were applied and in what order. Each
 * reading case then checks status, log, operands, standard output and standard error together.
 */
#include "app/command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace docwrap {
namespace {

struct Request {
  std::string log;
};

// Returning `nullopt` lets the reading go on to the next argument. The name arrives in its long
// form and a missing value as empty text, so `--image -ob` is logged as "--image= --output=b ".
std::optional<std::string> note(Request& request, const GivenOption& given) {
  request.log += given.name + "=" + given.value + " ";
  return std::nullopt;
}

// The returned text ends the reading with status 2 and is printed after "docwrap demo: ".
std::optional<std::string> refuse(Request&, const GivenOption& given) {
  return given.name + " refuses \"" + given.value + "\"";
}

constexpr CommandOption<Request> kOptions[] = {
    {{"output", 'o', "FILE"}, "the file", note},
    {{"dos", 0, nullptr}, "two lines\nof help", note},
    {{"image", 0, nullptr}, "", note},
    {{"colour-of-the-text", 0, "HH"}, "too wide to share its line", refuse},
};

// 17 is the column where help text starts: "  -V, --version" takes 15 characters and two blanks
// follow. "  -o, --output FILE" takes 19, so its help moves to the next line.
const Command<Request> kCommand = {
    "demo", "FILE [OPTION...]", OptionOrder::anywhere, "About.\n\n", kOptions, 17, "Notes.\n"};

TEST(Command, HelpListsTheOptionsFromTheirColumn) {
  EXPECT_EQ(kCommand.help(),
            "usage: docwrap demo FILE [OPTION...]\n"
            "About.\n"
            "\n"
            "  -o, --output FILE\n"
            "                 the file\n"
            "      --dos, --image\n"
            "                 two lines\n"
            "                 of help\n"
            "      --colour-of-the-text HH\n"
            "                 too wide to share its line\n"
            "  -h, --help     show this help\n"
            "  -V, --version  show docwrap's version\n"
            "Notes.\n");
}

// A question stops the setters but not the checking of names: `--colour-of-the-text=1F` after
// `--help` is never refused, yet an unknown `-x` after `--help` still gives status 2 and no help.
// Of two questions the first is answered.
TEST(Command, ReadsOptionsInOrderUntilAnErrorOrAQuestion) {
  const struct {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string log;  // the setters' record, then "| " and the operands
    std::string out_start;
    std::string err;
  } cases[] = {
      {{"a", "--image", "-ob", "c"}, std::nullopt, "--image= --output=b | a c", "", ""},
      {{"--dos", "--help", "--colour-of-the-text=1F"}, 0, "--dos= ", "usage: docwrap demo", ""},
      {{"-V", "--help"}, 0, "", "docwrap ", ""},
      {{"--colour=1F", "--help"}, 2, "", "", "docwrap demo: --colour-of-the-text refuses \"1F\"\n"},
      {{"--help", "-x"}, 2, "", "", "docwrap demo: unknown option -x; see docwrap demo --help\n"},
  };
  for (const auto& c : cases) {
    Request request;
    std::vector<std::string> operands;
    std::ostringstream out, err;
    EXPECT_EQ(read_command_line(kCommand, c.args, request, operands, out, err), c.status)
        << c.args[0];
    std::string log = request.log;
    // An empty status means the command should go on to run, and only then do the operands count.
    if (!c.status) {
      log += "|";
      for (const std::string& operand : operands) log += " " + operand;
    }
    EXPECT_EQ(log, c.log) << c.args[0];
    EXPECT_TRUE(out.str().starts_with(c.out_start)) << out.str();
    // Every string starts with an empty one, so this line is what catches output where none is
    // expected.
    EXPECT_EQ(out.str().empty(), c.out_start.empty()) << c.args[0];
    EXPECT_EQ(err.str(), c.err) << c.args[0];
  }
}

}  // namespace
}  // namespace docwrap

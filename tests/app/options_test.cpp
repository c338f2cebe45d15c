/*
 * Runs lists of arguments through the option parser and compares what comes back with one line of
 * text. The helper parses each list against one shared option table and flattens options, operands
 * or the error into that line, so a case is only its arguments and the text expected. Both orders
 * of options and operands are tried, and one test checks that neither an earlier scan nor the
 * environment changes the result.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace docwrap {
namespace {

// The long names are picked for their prefixes: "marker" fits two of them and is ambiguous, while
// "d" fits dos alone. A 0 means no short letter, a nullptr that the option takes no value.
constexpr OptionName kTable[] = {
    {"output", 'o', "FILE"}, {"dos", 0, nullptr},    {"marker-a", 0, "HH"},
    {"marker-b", 0, "HH"},   {"help", 'h', nullptr}, {"version", 'V', nullptr},
};

// "name=value ... | operand ...", or "error: ...".
std::string parsed(const std::vector<std::string>& args, OptionOrder order) {
  ParsedArgs result = parse_options(args, kTable, order, "docwrap x");
  if (result.error) return "error: " + *result.error;
  std::string out;
  for (const ParsedOption& option : result.options) {
    // The index leads back to the table, so a shortened --d still prints as "dos=".
    out += std::string(kTable[option.index].name) + "=" + option.value + " ";
  }
  out += "|";
  for (const std::string& operand : result.operands) out += " " + operand;
  return out;
}

TEST(Options, ReadAsGetoptLongReadsThem) {
  const struct {
    std::vector<std::string> args;
    std::string parsed;
  } cases[] = {
      {{"-oout", "in"}, "output=out | in"},
      {{"-o", "out", "in"}, "output=out | in"},
      {{"--output=out", "in"}, "output=out | in"},
      {{"--output", "out", "in"}, "output=out | in"},
      {{"in", "--out=a=b"}, "output=a=b | in"},
      {{"--output="}, "output= |"},
      {{"-o", "-"}, "output=- |"},
      {{"-", "b"}, "| - b"},
      {{"--", "-o", "--dos"}, "| -o --dos"},
      {{"a", "--dos", "b"}, "dos= | a b"},
      {{"-hV"}, "help= version= |"},
      {{"--marker-b", "E1", "--d"}, "marker-b=E1 dos= |"},
      {{"--marker", "E1"}, "error: --marker is ambiguous: --marker-a, --marker-b"},
      {{"--dos=yes"}, "error: --dos takes no value"},
      {{"-o"}, "error: -o needs a value"},
      {{"in", "--output"}, "error: --output needs a value"},
      {{"--marker-a"}, "error: --marker-a needs a value"},
      {{"-x"}, "error: unknown option -x; see docwrap x --help"},
      {{"--dosbox"}, "error: unknown option --dosbox; see docwrap x --help"},
      {{"--nope=1"}, "error: unknown option --nope; see docwrap x --help"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parsed(c.args, OptionOrder::anywhere), c.parsed) << testing::PrintToString(c.args);
  }
}

TEST(Options, BeforeOperandsLeavesTheRestAlone) {
  // The scan ends at the first operand, doc, so -o stays an operand and does not take x as its
  // value.
  EXPECT_EQ(parsed({"-h", "doc", "-o", "x", "/s"}, OptionOrder::before_operands),
            "help= | doc -o x /s");
}

// A second scan starts afresh, and POSIXLY_CORRECT does not move options into the operands.
TEST(Options, EveryScanIsTheSame) {
  EXPECT_EQ(parsed({"-o", "a", "-hV"}, OptionOrder::anywhere), "output=a help= version= |");
  setenv("POSIXLY_CORRECT", "1", 1);
  const std::string again = parsed({"in", "-o", "a"}, OptionOrder::anywhere);
  // Unset before the check, so the variable does not reach later tests in this process.
  unsetenv("POSIXLY_CORRECT");
  EXPECT_EQ(again, "output=a | in");
}

}  // namespace
}  // namespace docwrap

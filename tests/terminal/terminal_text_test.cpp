#include "terminal/terminal_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace docwrap {
namespace {

// Runs the test body in a locale, then puts the old one back.
class InLocale {
 public:
  explicit InLocale(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
    ok_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~InLocale() { std::setlocale(LC_ALL, old_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

TEST(TerminalText, QuotesEveryByteThatWouldActInAUtf8Terminal) {
  InLocale utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"notes.txt", "notes.txt"},
      {"caf\xC3\xA9 \xE2\x94\x80 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x94\x80 \xF0\x9F\x98\x80"},
      {"x\x1B]2;PWNED\x07y", "x<1Bh>]2;PWNED<07h>y"},
      {std::string("nul\0tab\tlf\ndel\x7F", 15), "nul<00h>tab<09h>lf<0Ah>del<7Fh>"},
      {"csi \xC2\x9B"
       "1m",
       "csi <C2h><9Bh>1m"},  // U+009B, a C1 control
      {"bare \x9B"
       "1m",
       "bare <9Bh>1m"},                    // not UTF-8
      {"cut \xE2\x94", "cut <E2h><94h>"},  // a sequence cut short
      {"overlong \xC0\xAF", "overlong <C0h><AFh>"},
      {"surrogate \xED\xA0\x80", "surrogate <EDh><A0h><80h>"},
      // The bidi controls, each end of every range, and the marks just outside them.
      {"\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F", "<D8h><9Ch><E2h><80h><8Eh><E2h><80h><8Fh>"},
      {"a\xE2\x80\xAA\xE2\x80\xAE"
       "b",
       "a<E2h><80h><AAh><E2h><80h><AEh>b"},
      {"a\xE2\x81\xA6\xE2\x81\xA9"
       "b",
       "a<E2h><81h><A6h><E2h><81h><A9h>b"},
      {"\xD8\x9B\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xAA",
       "\xD8\x9B\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xAA"},
  };
  for (const Case& c : cases) EXPECT_EQ(quote_controls(c.text), c.shown) << c.shown;
  EXPECT_EQ(quote_controls_in_lines("a\tb\nc\x1B\r\n"), "a\tb\nc<1Bh><0Dh>\n");
}

TEST(TerminalText, QuotesEveryByteAbove7FhInAnotherLocale) {
  InLocale ascii("C");
  ASSERT_TRUE(ascii.ok());
  EXPECT_EQ(quote_controls("caf\xC3\xA9\x1B"), "caf<C3h><A9h><1Bh>");
}

}  // namespace
}  // namespace docwrap

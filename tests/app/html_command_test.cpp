/*
 * Runs `html_command` on a real document image in a temporary directory and checks its exit
 * status, its error text and the file or stream it writes. Successful runs look at the start of
 * the page and its title; misuse has to give status 2, one exact line of error and no new file.
 * The fixture's streams gather output over a whole test, while the misuse cases use fresh ones.
 */
#include "app/html_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/html_page.h"
#include "fixtures/temp_dir.h"
#include "image_file/image_file.h"

namespace docwrap {
namespace {

class HtmlCommand : public testing::TempDirTest {
 protected:
  // Returns what `write` gives back, which the tests pass on as the document's path. The first of
  // the two lines is the one expected as the page's title. Building the string from a range keeps
  // any zero bytes of the image.
  std::string document() {
    const std::vector<uint8_t> file = write_image({"Title line", "second"}, DocumentParams());
    return write("doc.img", std::string(file.begin(), file.end()));
  }
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(HtmlCommand, WritesThePageToAFileOrStandardOutput) {
  const std::string doc = document();
  ASSERT_EQ(html_command({doc, "-o", path("doc.html")}, out_, err_), 0) << err_.str();
  const std::string page = contents(path("doc.html"));
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 40);
  EXPECT_NE(page.find("<title>Title line</title>"), std::string::npos);
  // Nothing may have reached `out_` yet, because the comparison after the second run takes its
  // whole content to be the page.
  EXPECT_EQ(out_.str(), "");

  ASSERT_EQ(html_command({"--output=-", doc}, out_, err_), 0);
  EXPECT_EQ(out_.str(), page);
}

// A page names its language only when told: a German text marked "en" is read aloud wrongly.
TEST_F(HtmlCommand, NamesTheLanguageOnlyWhenGiven) {
  const std::string doc = document();
  ASSERT_EQ(html_command({doc, "-o", path("plain.html")}, out_, err_), 0) << err_.str();
  EXPECT_TRUE(contents(path("plain.html")).starts_with("<!DOCTYPE html>\n<html>\n"));
  for (const char* tag : {"de", "fr-CH", "sr-Latn-RS", "de-1996"}) {
    ASSERT_EQ(html_command({doc, "-o", path("lang.html"), "--lang", tag}, out_, err_), 0) << tag;
    EXPECT_TRUE(contents(path("lang.html"))
                    .starts_with("<!DOCTYPE html>\n<html lang=\"" + std::string(tag) + "\">\n"))
        << tag;
  }
  // Each of these breaks the form in one way: a hyphen at the start, at the end or doubled, a
  // digit in front, a part of ten letters, a blank.
  for (const char* not_tag : {"-de", "de-", "de--CH", "1de", "toolongtag", "de CH"}) {
    EXPECT_EQ(html_command({doc, "-o", path("bad.html"), "--lang", not_tag}, out_, err_), 2)
        << not_tag;
  }
}

// `what` only names the case in a failure message; `error` is the complete expected text,
// including the newline.
struct Misuse {
  const char* what;
  std::vector<std::string> args;  // DOC stands for a document, OUT for a page to write
  std::string error;
};

TEST_F(HtmlCommand, RefusesMisuseWithOneLine) {
  const std::string doc = document();
  // The document has to exist before this table is built, since some expected messages contain its
  // path.
  const Misuse cases[] = {
      {"no file",
       {"-o", "OUT"},
       "docwrap html: no FILE; usage: docwrap html FILE -o OUT [--lang TAG]\n"},
      {"no output",
       {"DOC"},
       "docwrap html: no -o OUT; usage: docwrap html FILE -o OUT [--lang TAG]\n"},
      {"-o at the end", {"DOC", "-o"}, "docwrap html: -o needs a value\n"},
      {"unknown option",
       {"DOC", "--pages", "-o", "OUT"},
       "docwrap html: unknown option --pages; see docwrap html --help\n"},
      {"two files",
       {"DOC", "DOC", "-o", "OUT"},
       "docwrap html: more than one FILE: \"" + doc +
           "\"; usage: docwrap html FILE -o OUT [--lang TAG]\n"},
      {"the page over its document",
       {"DOC", "-o", "DOC"},
       "docwrap html: -o " + doc + " is the same file as FILE; choose another OUT\n"},
      {"a language tag that is none",
       {"DOC", "-o", "OUT", "--lang", "de\"><script>"},
       "docwrap html: --lang wants a language tag such as de, fr or pt-BR, not "
       "\"de\"><script>\"\n"},
      {"an empty language tag",
       {"DOC", "-o", "OUT", "--lang="},
       "docwrap html: --lang wants a language tag such as de, fr or pt-BR, not \"\"\n"},
      {"no such file",
       {path("none"), "-o", "OUT"},
       "docwrap html: " + path("none") + ": No such file or directory\n"},
  };
  for (const Misuse& c : cases) {
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
      // Only an argument that is exactly DOC or OUT is replaced, so `--lang=` and the odd language
      // tags reach the command unchanged.
      args.push_back(arg == "DOC" ? doc : arg == "OUT" ? path("out.html") : arg);
    }
    // New streams for each case keep one case's error line out of the next comparison.
    std::ostringstream out, err;
    EXPECT_EQ(html_command(args, out, err), 2) << c.what;
    EXPECT_EQ(err.str(), c.error) << c.what;
    // The one entry is the document itself. All cases share the directory, so a page left behind
    // by one of them would make the count two from then on.
    EXPECT_EQ(entries(), 1u) << c.what << ": no page written";
  }
}

}  // namespace
}  // namespace docwrap

/*
 * Runs the text and info commands as functions, with string streams in place of the terminal, and
 * checks their output, messages and exit status. Documents are made in memory by the image writer,
 * then either saved to a temporary directory and named on the command line or loaded straight from
 * their bytes. The streams belong to the fixture and keep what earlier calls wrote, so a test that
 * runs several commands empties the stream it compares between them.
 */
#include "app/text_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/info_command.h"
#include "fixtures/temp_dir.h"
#include "image_file/image_file.h"

namespace docwrap {
namespace {

class FileCommandTest : public testing::TempDirTest {
 protected:
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(FileCommandTest, TextWritesSourceAndSaysWhatTheBuildWouldChange) {
  DocumentParams params;
  // 00h is the F2 mark, so this marker byte is one the build refuses; it brings out the second
  // message below.
  params.marker_b = 0x00;
  std::vector<uint8_t> file = write_image({"\xE0"
                                           "a\xE0",
                                           std::string(81, 'x'), "", std::string(20, '\t')},
                                          params);
  std::string doc = write("doc.img", std::string(file.begin(), file.end()));
  ASSERT_EQ(text_command({doc}, out_, err_), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "{a}a{/a}\n" + std::string(81, 'x') + "\n\n" + std::string(20, '\t') + "\n");
  EXPECT_EQ(err_.str(),
            "docwrap text: " + doc +
                ": line 2 and 1 more are wider than 80 columns: docwrap build wraps them "
                "unless given --no-wrap\n"
                "docwrap text: " +
                doc +
                ": marker_b cannot be the F2 mark: docwrap build cannot make this document again "
                "with its marker bytes\n");
}

TEST_F(FileCommandTest, TextWritesCloneUtf8AndStoredForms) {
  // The length is given because the record holds a 00h, at which a plain literal would end.
  std::vector<uint8_t> file = write_image({"\tab", "", std::string("\xE0x\0\xFF", 4)});
  std::string doc = write("doc.img", std::string(file.begin(), file.end()));
  // This form spreads the tab to eight blanks and ends lines with CR LF, but leaves marker and
  // mark bytes as stored: 12 bytes for the first line, 2 for the empty one and 6 for the last make
  // 20.
  ASSERT_EQ(text_command({doc, "--clone"}, out_, err_), 0) << err_.str();
  EXPECT_EQ(out_.str(), std::string("        ab\r\n\r\n\xE0x\0\xFF\r\n", 20));
  out_.str("");
  // Here the tab stays one byte, so the same document comes to 13 bytes. The option may stand
  // before the file or after it.
  ASSERT_EQ(text_command({"--cp437", doc}, out_, err_), 0) << err_.str();
  EXPECT_EQ(out_.str(), std::string("\tab\r\n\r\n\xE0x\0\xFF\r\n", 13));
  out_.str("");
  // Lines now end in LF alone. The marker byte E0h comes out as the character CP437 has there, an
  // alpha, 00h as a blank and FFh as a no-break space.
  ASSERT_EQ(text_command({"--utf8", doc}, out_, err_), 0) << err_.str();
  EXPECT_EQ(out_.str(), "        ab\n\n\xCE\xB1x \xC2\xA0\n");
}

TEST_F(FileCommandTest, InfoNamesADeviceCloneNameAndEscapesJson) {
  DocumentParams params;
  params.clone_name = "prn.txt";
  std::vector<uint8_t> file = write_image({"x"}, params);
  DocumentFile doc = load_document_bytes(file, "doc");
  ASSERT_TRUE(doc.load.ok) << doc.load.error;
  const std::string fault = "a DOS device name: under DOS, Alt-F would write into the device";
  EXPECT_NE(document_info(doc, "doc").find("clone_name   prn.txt  (" + fault + ")\n"),
            std::string::npos);
  const std::string json = document_info_json(doc, "doc");
  EXPECT_NE(json.find("\"clone_name\": \"prn.txt\", \"clone_name_fault\": \"" + fault + "\""),
            std::string::npos)
      << json;
  // The fault is told as a fact about the document, so the JSON must not bring in the name of a
  // build option.
  EXPECT_EQ(json.find("--clone-name"), std::string::npos) << json;
}

// Names as JSON: a terminal reading the output acts on no control in them (C0,
// DEL, C1, bidi), and a name that is not UTF-8 comes back byte for byte.
TEST_F(FileCommandTest, InfoJsonEscapesControlsAndKeepsEveryName) {
  struct Case {
    std::string name, file;
  };
  // The no-break space, U+00A0, is kept while U+009F is escaped, which pins the end of the C1
  // range. One byte that is not UTF-8 turns the whole name into base64: 61 FF C3 A9 gives
  // "Yf/DqQ==", its valid last character included.
  const Case cases[] = {
      {"a\"b\\c\n\xC3\xA9", "\"a\\\"b\\\\c\\u000a\xC3\xA9\""},
      {"\x7F\xC2\x9B"
       "31m",
       "\"\\u007f\\u009b31m\""},
      {"\xC2\xA0\xC2\x9F", "\"\xC2\xA0\\u009f\""},
      {"txt.\xE2\x80\xAE"
       "exe\xE2\x81\xA6\xD8\x9C\xE2\x80\x8F",
       "\"txt.\\u202e"
       "exe\\u2066\\u061c\\u200f\""},
      {"a\xFF\xC3\xA9", "{\"bytes\": \"Yf/DqQ==\"}"},
      {"\xC2", "{\"bytes\": \"wg==\"}"},
  };
  for (const Case& c : cases) {
    DocumentFile refused;
    // The load error begins with the file's name; the JSON drops that prefix, since the name has a
    // field of its own.
    refused.load.error = c.name + ": no MZ signature";
    EXPECT_EQ(document_info_json(refused, c.name),
              "{\"file\": " + c.file + ", \"error\": \"no MZ signature\"}")
        << c.file;
  }
}

TEST_F(FileCommandTest, ErrorsNameTheCommandAndTheFile) {
  // This path is never written, so opening it fails with the system's own message.
  std::string missing = path("none");
  std::string junk = write("junk", "not an image");
  struct Case {
    // A pointer to the command lets both commands share one table, as they have the same
    // signature.
    int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    std::vector<std::string> args;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {text_command,
       {},
       2,
       "docwrap text: no FILE; usage: docwrap text FILE [--clone | --utf8 | --cp437 | --plain] [-o "
       "OUTPUT]"},
      {text_command,
       {"a", "b"},
       2,
       "docwrap text: more than one FILE: \"b\"; usage: docwrap text FILE [--clone | --utf8 | "
       "--cp437 | --plain] [-o OUTPUT]"},
      {text_command,
       {"--crlf", "a"},
       2,
       "docwrap text: unknown option --crlf; see docwrap text --help"},
      {text_command,
       {"--clone", "--utf8", "a"},
       2,
       "docwrap text: --clone and --utf8 ask for two forms; give one. usage: docwrap text FILE "
       "[--clone | --utf8 | --cp437 | --plain] [-o OUTPUT]"},
      {text_command, {missing}, 2, "docwrap text: " + missing + ": No such file or directory"},
      {info_command, {}, 2, "docwrap info: no FILE; usage: docwrap info [--json] FILE..."},
      {info_command, {"-v"}, 2, "docwrap info: unknown option -v; see docwrap info --help"},
      {info_command,
       {junk},
       2,
       "docwrap info: " + junk + ": not a document image (no MZ signature)"},
      {info_command, {dir_.string()}, 2, "docwrap info: " + dir_.string() + ": is a directory"},
  };
  for (const Case& c : cases) {
    // Without this, the message of one case would still stand before that of the next.
    err_.str("");
    EXPECT_EQ(c.command(c.args, out_, err_), c.status);
    EXPECT_EQ(err_.str(), c.error + "\n");
  }
}

}  // namespace
}  // namespace docwrap

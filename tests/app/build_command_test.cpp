/*
 * Runs build_command() in the test's own process on files in a temporary folder, then checks the
 * exit code, the exact text on standard error and what the written file holds when loaded again.
 * Refusals are expected to give 2, successes and mere warnings 0. Where a test needs a document
 * with chosen parameters, write_image() makes it directly. Tables of cases share one input, so a
 * count of the folder's entries, or a look for the output, shows whether a refused build left
 * something behind.
 */
#include "app/build_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "app/info_command.h"
#include "app/program_file.h"
#include "app/text_forms.h"
#include "fixtures/temp_dir.h"
#include "terminal/terminal_text.h"

namespace docwrap {
namespace {

// Clears both streams before each build, so out_ and err_ hold the words of the last call only and
// a test may build several times.
class BuildCommandTest : public testing::TempDirTest {
 protected:
  int build(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return build_command(args, out_, err_);
  }
  DocumentFile load(const std::string& name) {
    DocumentFile doc = load_document_file(path(name));
    // EXPECT rather than ASSERT, since the function must return a value; text_of() then gives an
    // empty text for a document that did not load.
    EXPECT_TRUE(doc.load.ok) << doc.load.error;
    return doc;
  }
  std::string text_of(const std::string& name, bool utf8 = false) {
    DocumentFile doc = load(name);
    return doc.load.ok ? clone_text(doc.load.loaded.view(), utf8) : "";
  }

  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(BuildCommandTest, ImageRoundTripGivesBackTheText) {
  std::string input = write("notes.txt", "Title\r\n\tindented\n\ncaf\xC3\xA9 {{x}\n");
  ASSERT_EQ(build({input, "-o", path("notes.img"), "--image"}), 0) << err_.str();
  EXPECT_EQ(err_.str(), "");
  // The tab fills up to column 8, both kinds of line end come back as CR LF, C3 A9 becomes the
  // CP437 byte 82h, and the doubled brace stands for one. The UTF-8 form below has bare LF line
  // ends instead.
  EXPECT_EQ(text_of("notes.img"), "Title\r\n        indented\r\n\r\ncaf\x82 {x}\r\n");
  EXPECT_EQ(text_of("notes.img", true), "Title\n        indented\n\ncaf\xC3\xA9 {x}\n");
  EXPECT_FALSE(load("notes.img").is_program);
}

// Without --image the output is a program with the document inside: it must load like an image,
// and its owner must be allowed to execute it.
TEST_F(BuildCommandTest, ProgramCarriesTheDocumentAndRuns) {
  std::string input = write("notes.txt", "one\ntwo\n");
  ASSERT_EQ(build({input, "-o", path("notes")}), 0) << err_.str();
  DocumentFile doc = load("notes");
  EXPECT_TRUE(doc.is_program);
  EXPECT_EQ(text_of("notes"), "one\r\ntwo\r\n");
  struct stat info {};
  ASSERT_EQ(stat(path("notes").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR);
}

TEST_F(BuildCommandTest, OptionsReachTheParamBlock) {
  std::string input = write("in.txt", "{a}A{/a} {b}B{/b} {c}C{/c}{F2}\n{F3}\n");
  std::string help = write("help.txt", "My own help\n");
  // The byte values are spelled in several ways on purpose: bare, with a trailing h, with 0x, in
  // lower case, and joined with an equals sign. "0b" must be read as the hex byte 0Bh, not as a
  // binary prefix.
  ASSERT_EQ(build({input,
                   "-o",
                   path("doc.img"),
                   "--image",
                   "--text-attr",
                   "07",
                   "--status-attr=70h",
                   "--attr-a",
                   "0x0E",
                   "--attr-b",
                   "0b",
                   "--attr-c",
                   "2F",
                   "--marker-a",
                   "F0",
                   "--marker-b",
                   "F1",
                   "--marker-c",
                   "F2",
                   "--clone-name",
                   "MINE.TXT",
                   "--help-file",
                   help}),
            0)
      << err_.str();
  DocumentFile doc = load("doc.img");
  DocImage image = doc.load.loaded.view();
  EXPECT_EQ(image.text_attr(), 0x07);
  EXPECT_EQ(image.status_attr(), 0x70);
  EXPECT_EQ(image.attr_a(), 0x0E);
  EXPECT_EQ(image.marker_b(), 0xF1);
  EXPECT_EQ(image.byte(kHelpTextAt), 'M');
  // A help row is 39 characters and a line end, so the byte at offset 39 is the CR after the
  // padded first row.
  EXPECT_EQ(image.byte(kHelpTextAt + 39), 0x0D);
  // The length is given because {F2} becomes a 00h byte, which would end a plain C string: 12
  // bytes and CR LF, then FFh for {F3} and CR LF make 17. The literals are split because A, B and
  // C are hex digits and would be taken into the escape before them.
  EXPECT_EQ(text_of("doc.img"), std::string("\xF0"
                                            "A\xF0 \xF1"
                                            "B\xF1 \xF2"
                                            "C\xF2\0\r\n\xFF\r\n",
                                            17));

  std::string info = document_info(doc, "doc.img");
  for (const char* expected :
       {"text_attr    07h\n", "status_attr  70h\n",
        "pair A       attribute 0Eh, marker F0h, in 1 line\n",
        "pair C       attribute 2Fh, marker F2h, in 1 line\n", "F2 mark      00h in 1 line\n",
        "F3 mark      FFh in 1 line\n", "clone_name   MINE.TXT\n",
        "help_text    its own help box\n", "line_count   2 (1 page of 24 lines)\n"}) {
    EXPECT_NE(info.find(expected), std::string::npos) << expected << " in\n" << info;
  }
}

std::string bytes_of(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Without --help-file a build carries docwrap's box; an image in the original format
// keeps the box it was made with, and info tells the three apart.
TEST_F(BuildCommandTest, TheHelpBoxIsDocwrapsUnlessTheDocumentBringsItsOwn) {
  std::string input = write("in.txt", "x\n");
  ASSERT_EQ(build({input, "-o", path("doc.img"), "--image"}), 0) << err_.str();
  // The older box is put in through the parameters of write_image(), since a build without
  // --help-file gives the standard one.
  DocumentParams original;
  original.help_lines = original_help_lines();
  write("original.img", bytes_of(write_image({"x"}, original)));
  const struct {
    const char* file;
    const HelpLines& lines;
    const char* info;
  } cases[] = {
      {"doc.img", default_help_lines(), "help_text    the standard help box\n"},
      {"original.img", original_help_lines(), "help_text    the older standard help box\n"},
  };
  for (const auto& c : cases) {
    DocumentFile doc = load(c.file);
    DocImage image = doc.load.loaded.view();
    for (size_t row = 0; row < 16; ++row) {
      for (size_t i = 0; i < 39; ++i) {
        // Rows lie 41 bytes apart, 39 characters and two for the line end, so row 2 starts at
        // offset 82. Only the characters are compared.
        ASSERT_EQ(image.byte(static_cast<DocPos>(kHelpTextAt + row * 41 + i)),
                  static_cast<uint8_t>(c.lines[row][i]))
            << c.file << " row " << row;
      }
    }
    EXPECT_NE(document_info(doc, c.file).find(c.info), std::string::npos) << c.file;
  }
}

TEST_F(BuildCommandTest, FormFeedsMakePagesOf24Lines) {
  std::string input = write("in.txt", "page one\n\fpage two\n\fpage three\n");
  ASSERT_EQ(build({input, "-o", path("doc.img"), "--image"}), 0) << err_.str();
  DocumentFile doc = load("doc.img");
  DocImage image = doc.load.loaded.view();
  ASSERT_EQ(image.line_count(), 49);
  EXPECT_EQ(image.read_record(image.seek_line(24)).length, 8u);
  // A record has one byte ahead of its text, hence the 1 added to reach the first character.
  EXPECT_EQ(image.byte(image.seek_line(48) + 1), 'p');
}

TEST_F(BuildCommandTest, AFailedBuildLeavesTheOlderOutput) {
  std::string input = write("in.txt", "fine\nnot {fine}\n");
  std::string old = write("out", "older program");
  EXPECT_EQ(build({input, "-o", old}), 2);
  EXPECT_EQ(err_.str(),
            "docwrap build: " + input +
                ": line 2, column 5: unknown markup {fine}; known are {a} {/a} {b} {/b} {c} "
                "{/c} {F2} {F3}, {E0h} for a byte and {{ for '{'\n");
  EXPECT_EQ(contents(old), "older program");
  // Only the input and the older output are there: no half-written or temporary file stays behind.
  EXPECT_EQ(entries(), 2u);
}

TEST_F(BuildCommandTest, SaysHowMuchTooLargeAnImageIs) {
  // The records start at 0FD2h (4,050); 752 lines of 80 bytes and one of 46 fill 64,256.
  std::string text;
  // A line costs its characters and one byte more: 79 and 1 make 80, and 752 of them make 60,160.
  for (int i = 0; i < 752; ++i) text += std::string(79, 'x') + "\n";
  std::string fits = write("fits.txt", text + std::string(45, 'x'));
  EXPECT_EQ(build({fits, "-o", path("fits.img"), "--image"}), 0) << err_.str();
  // One character more than in the text that fits: 4,050 + 60,160 + 47 = 64,257, a single byte
  // over the limit.
  std::string big = write("big.txt", text + std::string(46, 'x'));
  EXPECT_EQ(build({big, "-o", path("big.img"), "--dos"}), 2);
  EXPECT_EQ(err_.str(), "docwrap build: " + big +
                            ": the document image is 64,257 bytes, 1 more than the 64,256 that "
                            "fit one 64 KB DOS segment with the program prefix and the stack; "
                            "shorten the text or build a program instead of --dos\n");
  // The limit belongs to the single DOS segment, so the same text must build once --dos is left
  // out.
  EXPECT_EQ(build({big, "-o", path("big")}), 0) << err_.str();
}

TEST_F(BuildCommandTest, RefusesBadArguments) {
  std::string input = write("in.txt", "x\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string out = path("out");
  // Each case breaks one rule, and the whole message is compared. "1G" is not hex and "100" does
  // not fit a byte; the control character 01h must be shown as <01h> rather than sent raw to the
  // terminal; "lpt1.txt" counts as a device in lower case and with an extension.
  const Case cases[] = {
      {{input}, "no -o OUTPUT; usage: docwrap build INPUT -o OUTPUT [OPTION...]"},
      {{"-o", out}, "no INPUT file; usage: docwrap build INPUT -o OUTPUT [OPTION...]"},
      {{input, input, "-o", out},
       "more than one INPUT: \"" + input + "\"; usage: docwrap build INPUT -o OUTPUT [OPTION...]"},
      {{input, "-o"}, "-o needs a value"},
      {{input, "-o", out, "--colour"}, "unknown option --colour; see docwrap build --help"},
      {{input, "-o", out, "--text-attr", "1G"},
       "--text-attr wants a byte in hex such as 1F, not \"1G\""},
      {{input, "-o", out, "--attr-a", "100"},
       "--attr-a wants a byte in hex such as 1F, not \"100\""},
      {{input, "-o", out, "--image=yes"}, "--image takes no value"},
      {{input, "-o", out, "--replace=ab"},
       "--replace wants one printable character that CP437 has, such as ?, not \"ab\""},
      {{input, "-o", out, "--replace", "\x01"},
       "--replace wants one printable character that CP437 has, such as ?, not \"<01h>\""},
      {{input, "-o", out, "--clone-name", "../x"},
       "--clone-name \"../x\" is not a plain file name: 1 to 12 printable characters, no blank, "
       "'/', '\\' or ':', not starting with '.'"},
      {{input, "-o", out, "--clone-name", "LONGERNAME.TXT"},
       "--clone-name \"LONGERNAME.TXT\" is not a plain file name: 1 to 12 printable characters, no "
       "blank, '/', '\\' or ':', not starting with '.'"},
      {{input, "-o", out, "--clone-name", "lpt1.txt"},
       "the clone name \"lpt1.txt\" is a DOS device name: under DOS, Alt-F would write into the "
       "device; give --clone-name another name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(build(c.args), 2);
    EXPECT_EQ(err_.str(), "docwrap build: " + c.error + "\n");
  }
  // One entry, the input, shows that no refused call created the output.
  EXPECT_EQ(entries(), 1u);
}

// Short names matter only with --dos. The second case has an output name and a clone name that
// both break the rule, yet expects silence because --dos is missing.
TEST_F(BuildCommandTest, WarnsOfNamesDosCutsShortForADosProgram) {
  std::string input = write("in.txt", "x\n");
  const std::string rule =
      " is not a DOS 8.3 name (1 to 8 characters, a dot and 1 to 3 more, no blank): ";
  const struct {
    std::vector<std::string> args;
    std::string warnings;
  } cases[] = {
      {{"-o", path("NOTES.EXE"), "--dos", "--clone-name", "notes.txt"}, ""},
      {{"-o", path("long-name.exe"), "--clone-name", "ABCDEFGHI.TX"}, ""},
      {{"-o", path("long-name.exe"), "--dos"},
       "docwrap build: warning: the output name \"long-name.exe\"" + rule +
           "DOS cuts it short or refuses it\n"},
      {{"-o", path("A.EXE"), "--dos", "--clone-name", "A.B.C"},
       "docwrap build: warning: the clone name \"A.B.C\"" + rule +
           "under DOS, Alt-F cuts it short or fails\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {input};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // A warning does not stop the build, so the exit code stays 0 even where a message is
    // expected.
    EXPECT_EQ(build(args), 0);
    EXPECT_EQ(err_.str(), c.warnings);
  }
}

TEST_F(BuildCommandTest, SaysWhichInputCannotBeRead) {
  std::string input = write("in.txt", "x\n");
  // A folder exists and yet cannot be read as text, so it needs a message other than that for a
  // missing file. It is tried as INPUT and as the help file.
  std::filesystem::create_directory(path("folder"));
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string out = path("out");
  const Case cases[] = {
      {{path("missing.txt"), "-o", out},
       "cannot read " + path("missing.txt") + ": No such file or directory"},
      {{path("folder"), "-o", out}, "cannot read " + path("folder") + ": Is a directory"},
      {{input, "-o", out, "--help-file", path("folder")},
       "cannot read " + path("folder") + ": Is a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(build(c.args), 2);
    EXPECT_EQ(err_.str(), "docwrap build: " + c.error + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(BuildCommandTest, RefusesAnOutputThatIsItsOwnText) {
  const std::string text = "x\n";
  std::string input = write("in.txt", text);
  std::string help = write("help.txt", "Help\n");
  // Two other names for the input, a hard link and a symbolic link. A comparison of path texts
  // would miss both; the build has to compare the files themselves.
  std::filesystem::create_hard_link(input, path("hard"));
  std::filesystem::create_symlink(input, path("soft"));
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The third case turns the link round: the input is named through it and the output is the real
  // file. The last one protects the help file in the same way.
  const Case cases[] = {
      {{input, "-o", input}, "-o " + input + " is the same file as INPUT " + input},
      {{input, "-o", path("hard")}, "-o " + path("hard") + " is the same file as INPUT " + input},
      {{path("soft"), "-o", input}, "-o " + input + " is the same file as INPUT " + path("soft")},
      {{input, "--help-file", help, "-o", help},
       "-o " + help + " is the same file as --help-file " + help},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(build(c.args), 2);
    EXPECT_EQ(err_.str(), "docwrap build: " + c.error +
                              "; the build would replace it: choose another OUTPUT\n");
  }
  // Looked at after all the cases, so a build that emptied a file before refusing would show here.
  EXPECT_EQ(contents(input), text);
  EXPECT_EQ(contents(help), "Help\n");
}

// /dev/zero never ends, so a build that read its input whole before checking the size would not
// come back. The text and the help file have limits of their own.
TEST_F(BuildCommandTest, StopsReadingPastTheLargestInputThatCanFit) {
  std::string input = write("in.txt", "x\n");
  EXPECT_EQ(build({"/dev/zero", "-o", path("out")}), 2);
  EXPECT_EQ(
      err_.str(),
      "docwrap build: /dev/zero: more than 41,843,462 bytes, more than a document can hold\n");
  EXPECT_EQ(build({input, "--help-file", "/dev/zero", "-o", path("out")}), 2);
  EXPECT_EQ(err_.str(),
            "docwrap build: /dev/zero: more than 2,531 bytes, more than a help box can hold\n");
  EXPECT_FALSE(std::filesystem::exists(path("out")));
}

TEST_F(BuildCommandTest, RefusesMarkersThatClash) {
  std::string input = write("in.txt", "x\n");
  struct Case {
    std::vector<std::string> options;
    std::string error;
  };
  // Each case sets one marker and leaves the others at their defaults. The last one therefore
  // meets marker A's default, E0h, while the others meet bytes that already have a meaning in a
  // line: 00h, TAB, the blank and FFh.
  const Case cases[] = {
      {{"--marker-a", "00"}, "--marker-a cannot be the F2 mark"},
      {{"--marker-b", "09"}, "--marker-b cannot be TAB"},
      {{"--marker-c", "20"}, "--marker-c cannot be the blank"},
      {{"--marker-c", "FF"}, "--marker-c cannot be the F3 mark"},
      {{"--marker-c", "E0"}, "--marker-c is the same byte as --marker-a"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {input, "-o", path("out")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(build(args), 2);
    EXPECT_EQ(err_.str(), "docwrap build: " + c.error + "\n");
  }
}

// One line on standard error, its characters as the locale lets them show.
std::string said(const std::string& message) {
  // The expected text goes through quote_controls() as well, so the comparison does not depend on
  // the locale that the tests run in.
  return "docwrap build: " + quote_controls(message) + "\n";
}

// A German text needs no option for its ß, which is the default byte of marker B,
// even where it colours a passage with B; what cannot be written is named place by
// place, or replaced.
TEST_F(BuildCommandTest, SaysWhatItDoesWithTheTextsCharacters) {
  std::string input = write("de.txt",
                            "Gro\xC3\x9F"
                            "e Stra\xC3\x9F"
                            "e {b}Titel{/b}\n");
  ASSERT_EQ(build({input, "-o", path("de.img"), "--dos"}), 0) << err_.str();
  // No marker was chosen by the user, so the build may move pair B to a free byte. It says so,
  // with the option that would fix the choice, and still succeeds.
  EXPECT_EQ(err_.str(), said(input + ": marker byte E1h is the text's \xC3\x9F: pair B takes E3h "
                                     "instead (--marker-b E3)"));
  EXPECT_EQ(load("de.img").load.loaded.view().marker_b(), 0xE3);
  // E1h now stands for the letter alone, and the coloured title is enclosed in E3h.
  EXPECT_EQ(text_of("de.img"),
            "Gro\xE1"
            "e Stra\xE1"
            "e \xE3Titel\xE3\r\n");

  // The same byte given as an option is a choice that the build must not change silently, so the
  // clash becomes an error. The letter is the fourth character of the first word, hence column 4.
  EXPECT_EQ(build({input, "-o", path("de.img"), "--marker-b", "E1"}), 2);
  EXPECT_EQ(err_.str(),
            said(input + ": line 1, column 4: U+00DF (\xC3\x9F) is CP437 E1h, the marker byte "
                         "of pair B; choose another with --marker-b (E3 is one the text does "
                         "not use)"));
  // --like takes the marker bytes over as chosen: a document made with the defaults.
  write("like.img", bytes_of(write_image({"x"}, DocumentParams())));
  EXPECT_EQ(build({input, "-o", path("de.img"), "--like", path("like.img")}), 2);
  EXPECT_EQ(err_.str(),
            said(input + ": line 1, column 4: U+00DF (\xC3\x9F) is CP437 E1h, the marker byte "
                         "of pair B; choose another with --marker-b (E3 is one the text does "
                         "not use)"));

  std::string cyrillic = write("ru.txt", "\xD0\x96\n\xD0\x96");
  // Each place gets its own line and a last line gives the total, so the user sees all the trouble
  // in one run.
  EXPECT_EQ(build({cyrillic, "-o", path("ru.img")}), 2);
  EXPECT_EQ(
      err_.str(),
      said(cyrillic +
           ": line 1, column 1: U+0416 (\xD0\x96) has no CP437 character and no stand-in") +
          said(cyrillic + ": line 2, column 1: U+0416 (\xD0\x96) has no CP437 character and no "
                          "stand-in") +
          said(cyrillic + ": 2 characters cannot be written; --replace C writes C in their "
                          "place"));
  EXPECT_FALSE(std::filesystem::exists(path("ru.img")));
  // With a replacement the same text builds. The warning names the first place and counts the
  // rest, so one character used twice gives one line and "1 more time".
  ASSERT_EQ(build({cyrillic, "-o", path("ru.img"), "--dos", "--replace", "?"}), 0) << err_.str();
  EXPECT_EQ(err_.str(),
            said(cyrillic + ": line 1, column 1: warning: U+0416 (\xD0\x96) has no CP437 "
                            "character; written as \"?\" here and 1 more time"));
  EXPECT_EQ(text_of("ru.img"), "?\r\n?\r\n");
}

TEST_F(BuildCommandTest, LikeTakesTheSettingsAndLaterOptionsOverrideThem) {
  DocumentParams like;
  like.text_attr = 0x07;
  like.attr_b = 0x0B;
  like.marker_a = 0xF0;
  like.clone_name = "LIKE.TXT";
  // The help texts start with different letters, H here and F in the help file, so one byte tells
  // which of them won.
  like.help_lines[0] = "Help of the like document";
  like.reserved[0] = 0x42;
  std::vector<uint8_t> image = write_image({"x"}, like);
  std::string f = write("like.img", std::string(image.begin(), image.end()));
  std::string input = write("in.txt", "{a}A{/a}\n");
  std::string help = write("help.txt", "From the help file\n");
  // Options take effect from left to right. --like stands after --help-file and --text-attr and
  // replaces both, but before --marker-a, which therefore keeps its F1.
  ASSERT_EQ(build({input, "--help-file", help, "--text-attr", "1E", "--like", f, "--marker-a", "F1",
                   "-o", path("doc.img"), "--image"}),
            0)
      << err_.str();
  DocumentFile file = load("doc.img");  // the view reads the file's bytes: keep them alive
  DocImage doc = file.load.loaded.view();
  EXPECT_EQ(doc.text_attr(), 0x07);  // --like came after --text-attr
  EXPECT_EQ(doc.attr_b(), 0x0B);
  EXPECT_EQ(doc.marker_a(), 0xF1);  // --marker-a came after --like
  EXPECT_EQ(doc.byte(kCloneNameAt), 'L');
  EXPECT_EQ(doc.byte(kHelpTextAt), 'H');
  // The reserved bytes are copied too, not only the settings with a name.
  EXPECT_EQ(doc.byte(kReservedAt), 0x42);
  EXPECT_EQ(text_of("doc.img"),
            "\xF1"
            "A\xF1\r\n");

  // The same two options in the other order: now the help file comes last and its text must win.
  ASSERT_EQ(build({input, "--like", f, "--help-file", help, "-o", path("doc.img")}), 0)
      << err_.str();
  EXPECT_EQ(load("doc.img").load.loaded.view().byte(kHelpTextAt), 'F');
}

TEST_F(BuildCommandTest, LikeRefusesWhatItCannotCopy) {
  std::string input = write("in.txt", "x\n");
  // A TAB as marker is refused when it comes as an option, so write_image() is used to make a
  // document that has one.
  DocumentParams clash;
  clash.marker_b = '\t';
  std::vector<uint8_t> image = write_image({"x"}, clash);
  std::string f = write("clash.img", std::string(image.begin(), image.end()));
  std::string junk = write("junk", "not an image");
  DocumentParams device;
  // Mixed case, to show that device names are recognised whatever the case of their letters.
  device.clone_name = "Con";
  image = write_image({"x"}, device);
  std::string con = write("con.img", std::string(image.begin(), image.end()));
  struct Case {
    std::vector<std::string> options;
    std::string error;
  };
  // The messages say where a bad value came from: the marker is named as a field of the --like
  // file, not as an option that the user never typed.
  const Case cases[] = {
      {{"--like", path("none")}, "--like " + path("none") + ": No such file or directory"},
      {{"--like", junk}, "--like " + junk + ": not a document image (no MZ signature)"},
      {{"--like", f}, "marker_b of --like " + f + " cannot be TAB"},
      {{"--like", con},
       "the clone name \"Con\" is a DOS device name: under DOS, Alt-F would write into the "
       "device; give --clone-name another name"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {input, "-o", path("out")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(build(args), 2);
    EXPECT_EQ(err_.str(), "docwrap build: " + c.error + "\n");
  }
  // A marker given after --like mends the clash.
  EXPECT_EQ(build({input, "-o", path("out"), "--like", f, "--marker-b", "E1"}), 0) << err_.str();
}

TEST_F(BuildCommandTest, NoWrapKeepsWideLinesWhole) {
  std::string input = write("in.txt", std::string(100, 'x') + " and more\n");
  ASSERT_EQ(build({input, "-o", path("wrapped.img"), "--image"}), 0) << err_.str();
  // The first 100 characters have no blank to break at, so the words after them go to a second
  // line.
  EXPECT_EQ(load("wrapped.img").load.loaded.view().line_count(), 2);
  ASSERT_EQ(build({input, "-o", path("whole.img"), "--image", "--no-wrap"}), 0) << err_.str();
  EXPECT_EQ(text_of("whole.img"), std::string(100, 'x') + " and more\r\n");
  // One byte more than a line can hold. Wrapping would have split it, so only --no-wrap brings out
  // this error.
  std::string wide = write("wide.txt", std::string(256, 'x'));
  EXPECT_EQ(build({wide, "-o", path("wide.img"), "--no-wrap"}), 2);
  EXPECT_EQ(err_.str(), "docwrap build: " + wide +
                            ": line 1: the line holds 256 bytes with its colour switches; at "
                            "most 255 fit a line\n");
}

TEST_F(BuildCommandTest, InfoSaysTheSettingsAsBuildOptions) {
  DocumentParams params;
  params.attr_c = 0x2F;
  params.marker_c = 0x7F;
  params.clone_name = "MINE.TXT";
  std::vector<uint8_t> image = write_image({"x"}, params);
  write("doc.img", std::string(image.begin(), image.end()));
  // The values not set above are the defaults, so this string also pins down the default
  // attributes and markers.
  const std::string options =
      "--text-attr 1F --status-attr 4F --attr-a 1E --marker-a E0 --attr-b 1B --marker-b E1 "
      "--attr-c 2F --marker-c 7F --clone-name MINE.TXT";
  EXPECT_NE(document_info(load("doc.img"), "doc.img").find("build with   " + options + "\n"),
            std::string::npos);
  std::vector<std::string> args = {write("in.txt", "y\n"), "-o", path("again.img"), "--image"};
  // Cuts the options at their blanks: the first piece is "--text-attr" and the next search starts
  // at 12. After the last piece find() gives npos, which min() turns into the size, so the loop
  // ends.
  for (size_t from = 0, blank; from < options.size(); from = blank + 1) {
    blank = std::min(options.find(' ', from), options.size());
    args.push_back(options.substr(from, blank - from));
  }
  ASSERT_EQ(build(args), 0) << err_.str();
  DocumentFile again = load("again.img");
  // Compares the parameters from behind the two-byte line count up to the help text. The vector
  // from write_image() still has the MZ header in front and the loaded image does not, so the
  // header's size is added on one side only.
  EXPECT_TRUE(std::equal(image.begin() + kMzHeaderSize + kLineCountAt + 2,
                         image.begin() + kMzHeaderSize + kHelpTextAt,
                         again.load.loaded.image.bytes().begin() + kLineCountAt + 2));
}

TEST_F(BuildCommandTest, HelpDescribesTheMarkup) {
  // Help needs neither INPUT nor -o, gives 0 and goes to standard output rather than standard
  // error.
  EXPECT_EQ(build({"--help"}), 0);
  EXPECT_NE(out_.str().find("{a}text{/a}"), std::string::npos);
  EXPECT_NE(out_.str().find("{{"), std::string::npos);
  EXPECT_NE(out_.str().find("--clone-name NAME"), std::string::npos);
  EXPECT_NE(out_.str().find("--replace C "), std::string::npos);
}

}  // namespace
}  // namespace docwrap

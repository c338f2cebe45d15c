/*
 * Checks the table of targets, the viewers embedded for them and the documents built with those
 * viewers. Hand-made ELF and Windows headers let the viewer check be tried without real programs.
 * The build tests run the build command in a temporary directory, load the file it wrote and ask
 * which target it belongs to. What a test expects of a target depends on whether this build
 * carries its viewer, so the tests also pass where some cross compilers were absent.
 */
#include "app/target.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/build_command.h"
#include "app/info_command.h"
#include "app/text_forms.h"
#include "fixtures/temp_dir.h"

namespace docwrap {
namespace {

// The targets this build made a viewer for, as CMake found their compilers.
bool carried(const Target& target) {
  // The macro is one string of names parted by white space, so reading words with >> splits it,
  // and an empty string gives no names.
  std::istringstream names(DOCWRAP_CARRIED_TARGETS);
  for (std::string name; names >> name;) {
    if (name == target.name) return true;
  }
  return false;
}

// An ELF header's first 20 bytes: 64-bit, little-endian, for machine.
std::vector<uint8_t> elf_head(uint16_t machine) {
  // After the magic, 2 stands for the 64-bit class and the first 1 for little-endian data.
  std::vector<uint8_t> head = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
  // The padding puts the machine number at offset 18, where ELF keeps it, low byte first: 183
  // becomes B7h 00h.
  head.resize(18, 0);
  head.push_back(static_cast<uint8_t>(machine & 0xFF));
  head.push_back(static_cast<uint8_t>(machine >> 8));
  return head;
}

// An x86-64 Windows program's first bytes: MZ, and the PE header where it says.
std::vector<uint8_t> windows_program_head() {
  // 86h bytes are just enough for the four signature bytes and the two machine bytes at 80h.
  std::vector<uint8_t> head(0x86, 0);
  head[0] = 'M';
  head[1] = 'Z';
  // The offset of the PE header is a 32-bit little-endian number at 3Ch; its other three bytes
  // stay zero.
  head[0x3C] = 0x80;
  // The last two bytes are machine 8664h, low byte first.
  const uint8_t pe[] = {'P', 'E', 0, 0, 0x64, 0x86};
  std::copy(std::begin(pe), std::end(pe), head.begin() + 0x80);
  return head;
}

// The fault that shipped once: both ends of an embedded viewer at one address, so
// that every document went out without one and nothing said so.
TEST(Targets, DocwrapCarriesTheViewerOfEachTargetItWasBuiltFor) {
  EXPECT_TRUE(carried(this_machine())) << this_machine().name;
  std::vector<const uint8_t*> starts;
  for (const Target& target : targets()) {
    if (!carried(target)) {
      EXPECT_TRUE(target.viewer().empty()) << target.name;
      continue;
    }
    EXPECT_EQ(viewer_fault(target, target.viewer()), std::nullopt) << target.name;
    // Each viewer's start is compared with those of the viewers before it, so two targets that
    // share one embedded copy fail here.
    for (const uint8_t* other : starts) EXPECT_NE(target.viewer().data(), other) << target.name;
    starts.push_back(target.viewer().data());
  }
}

TEST(Targets, AViewerMustBeThereAndOfItsTargetsKind) {
  // The results are dereferenced unchecked, so these names have to stay in the table of targets.
  const Target& arm64 = *find_target("linux-arm64");
  const Target& x86_64 = *find_target("linux-x86-64");
  const Target& windows = *find_target("windows-x86-64");
  const std::vector<uint8_t> windows_head = windows_program_head();
  const std::vector<uint8_t> arm64_head = elf_head(183);
  const std::vector<uint8_t> x86_64_head = elf_head(62);
  const std::vector<uint8_t> junk(4096, 0xCC);
  // The spans only point into the vectors above, which therefore have to outlive the cases.
  struct Case {
    const Target& target;
    std::span<const uint8_t> viewer;
    const char* fault;  // the start of the message, or nullptr for none
  };
  // The 19-byte case cuts the header inside its machine number, whose second byte is at offset 19,
  // so even a matching first byte is not enough.
  const Case cases[] = {
      {arm64, {}, "this docwrap carries no arm64 Linux viewer (its build needs aarch64"},
      {arm64, arm64_head, nullptr},
      {arm64, x86_64_head, "the arm64 Linux viewer this docwrap carries is no arm64 Linux program"},
      {x86_64, x86_64_head, nullptr},
      {x86_64, junk, "the x86-64 Linux viewer this docwrap carries is no x86-64 Linux program"},
      {x86_64, std::span(x86_64_head).first(19), "the x86-64 Linux viewer"},
      {*find_target("dos"), {}, "this docwrap carries no DOS viewer"},
      {*find_target("dos"), junk, nullptr},  // a flat binary has no header to check
      {windows, {}, "this docwrap carries no x86-64 Windows viewer (its build needs x86_64-w64"},
      {windows, x86_64_head, "the x86-64 Windows viewer this docwrap carries is no x86-64 Windows"},
      {windows, windows_head, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> fault = viewer_fault(c.target, c.viewer);
    if (!c.fault) {
      EXPECT_EQ(fault, std::nullopt) << c.target.name;
    } else {
      ASSERT_TRUE(fault) << c.target.name << ": " << c.fault;
      EXPECT_TRUE(fault->starts_with(c.fault)) << *fault;
    }
  }
}

class TargetBuild : public testing::TempDirTest {
 protected:
  int build(const std::vector<std::string>& args) {
    // Emptied before each build, so that err_ holds the messages of the last one alone.
    err_.str("");
    return build_command(args, out_, err_);
  }
  std::ostringstream out_;
  std::ostringstream err_;
};

// Every target's document reads back the same and names its target; one this
// docwrap lacks a viewer for is refused before anything is written.
TEST_F(TargetBuild, EachTargetsDocumentReadsBackAndNamesItsTarget) {
  const std::string input = write("notes.txt", "one\ntwo\n");
  for (const Target& target : targets()) {
    // Each output is named after its target, so no document overwrites another and the check that
    // a refused one does not exist means something.
    const std::string output = path(std::string(target.name));
    const int status = build({input, "-o", output, "--target", std::string(target.name)});
    if (!carried(target)) {
      EXPECT_EQ(status, 2) << target.name;
      EXPECT_NE(err_.str().find("carries no " + std::string(target.system) + " viewer"),
                std::string::npos)
          << err_.str();
      EXPECT_FALSE(std::filesystem::exists(output)) << target.name;
      continue;
    }
    ASSERT_EQ(status, 0) << target.name << ": " << err_.str();
    DocumentFile doc = load_document_file(output);
    ASSERT_TRUE(doc.load.ok) << doc.load.error;
    // Compares addresses: target_of has to give the very entry of the table, not an equal copy.
    EXPECT_EQ(target_of(doc), &target) << target.name;
    EXPECT_EQ(doc.is_program, target.form == DocumentForm::program) << target.name;
    EXPECT_EQ(clone_text(doc.load.loaded.view(), true), "one\ntwo\n") << target.name;
    const std::string name(target.name);
    // The line is searched for with the line ends on both sides, so a longer line that merely
    // holds this text does not pass.
    EXPECT_NE(document_info(doc, "x").find("\ntarget       " + name + ": runs on " +
                                           std::string(target.system) + "\n"),
              std::string::npos)
        << document_info(doc, "x");
    EXPECT_NE(document_info_json(doc, "x").find(", \"target\": \"" + name + "\", "),
              std::string::npos);
  }
}

TEST_F(TargetBuild, DosAndImageAreTheDosTarget) {
  if (!carried(*find_target("dos"))) GTEST_SKIP() << "docwrap was built without the DOS program";
  const std::string input = write("notes.txt", "one\n");
  ASSERT_EQ(build({input, "-o", path("a"), "--dos"}), 0) << err_.str();
  ASSERT_EQ(build({input, "-o", path("b"), "--image"}), 0) << err_.str();
  ASSERT_EQ(build({input, "-o", path("c"), "--target", "dos"}), 0) << err_.str();
  // The files are compared byte for byte, so the three spellings may not leave any trace of which
  // one was used.
  EXPECT_EQ(contents(path("a")), contents(path("c")));
  EXPECT_EQ(contents(path("b")), contents(path("c")));
}

TEST_F(TargetBuild, AnUnknownTargetIsRefusedWithTheirList) {
  EXPECT_EQ(build({write("notes.txt", "one\n"), "-o", path("d"), "--target", "vax"}), 2);
  EXPECT_EQ(
      err_.str(),
      "docwrap build: --target wants one of linux-x86-64, linux-arm64, dos, windows-x86-64, not "
      "\"vax\"\n");
}

TEST(Targets, AProgramOfNoKnownViewerHasNoTarget) {
  DocumentFile doc;
  doc.is_program = true;
  doc.head = {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'};
  EXPECT_EQ(target_of(doc), nullptr);
  // Only the head changes between the two checks, so the target is told from the program's first
  // bytes.
  doc.head = elf_head(183);
  EXPECT_EQ(target_of(doc), find_target("linux-arm64"));
}

}  // namespace
}  // namespace docwrap

/*
 * Checks three judgements on the clone name field of a document: whether it is a plain file name,
 * a DOS device name, or an 8.3 short name. They are separate questions with different answers for
 * the same text. Each test lays the name into a byte field, zero-filled or deliberately not, and
 * passes the field's size along.
 */
#include "pc/clone_name.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "image/doc_image.h"

namespace docwrap {
namespace {

struct NameCase {
  std::string name;  // placed at the start of a zeroed 14-byte field
  bool accepted;
};

// gtest finds this by argument lookup, so it must stay in the namespace of NameCase. It makes a
// failing case print its name instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << '"' << c.name << '"';
}

class CloneNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CloneNameTest, JudgesTheFieldAsAPlainFileName) {
  std::array<uint8_t, kCloneNameSize> field{};
  const std::string& name = GetParam().name;
  // The bound lets a 14-character name fill the field completely, which leaves it without a
  // terminator.
  for (size_t i = 0; i < name.size() && i < field.size(); ++i) {
    field[i] = static_cast<uint8_t>(name[i]);
  }
  EXPECT_EQ(is_plain_file_name(field.data(), kCloneNameSize), GetParam().accepted)
      << "name \"" << name << "\"";
}

// Twelve characters is the limit: the 13-character name is refused although its terminator still
// fits. Separators, colons, spaces, control bytes, 7Fh and E9h are refused, as is a leading dot,
// while a trailing dot passes.
INSTANTIATE_TEST_SUITE_P(
    Names, CloneNameTest,
    ::testing::Values(NameCase{"DOCWRAP.TXT", true}, NameCase{"a", true},
                      NameCase{"NOTES12.DOC", true}, NameCase{"ABCDEFGH.TXT", true},  // 12
                      NameCase{"name.with.dots", false},                              // 14
                      NameCase{"ABCDEFGHI.TXT", false},                               // 13
                      NameCase{"", false}, NameCase{".", false}, NameCase{"..", false},
                      NameCase{".profile", false}, NameCase{"a/b", false},
                      NameCase{"/etc/passwd", false}, NameCase{"..\\AUTOEXEC", false},
                      NameCase{"C:FILE.TXT", false}, NameCase{"PRN:", false},
                      NameCase{"MY FILE.TXT", false}, NameCase{"TAB\tNAME", false},
                      NameCase{"ESC\x1b", false}, NameCase{"DEL\x7f", false},
                      NameCase{"HIGH\xe9.TXT", false}, NameCase{"~tmp!$#", true},
                      NameCase{"ends.", true}));

TEST(CloneNameField, NeedsItsTerminatorInsideTheField) {
  std::array<uint8_t, kCloneNameSize> field;
  field.fill('A');
  // With all 14 bytes set there is no terminator, so the check has to stop at the size it was
  // given.
  EXPECT_FALSE(is_plain_file_name(field.data(), kCloneNameSize));
  field[12] = 0;  // twelve characters, then the terminator
  EXPECT_TRUE(is_plain_file_name(field.data(), kCloneNameSize));
  // Bytes after the terminator are not part of the name.
  field[5] = 0;
  EXPECT_TRUE(is_plain_file_name(field.data(), kCloneNameSize));
}

// The size counts the terminator: ABC needs 4 bytes. With 3 the zero lies outside the field, and
// with 0 there is no name at all.
TEST(CloneNameField, AShortFieldLimitsTheName) {
  const uint8_t name[] = {'A', 'B', 'C', 0};
  EXPECT_TRUE(is_plain_file_name(name, 4));
  EXPECT_FALSE(is_plain_file_name(name, 3));
  EXPECT_FALSE(is_plain_file_name(name, 0));
}

// Only the part before the dot decides, and it must match in full: nul.txt is a device, while
// X.NUL, NULL.TXT and NU are not. The numbered ports run from 1 to 4, so LPT0 and COM5 are
// ordinary names.
TEST(CloneNameField, DeviceNamesAreKnownInAnyCaseWithAnyExtension) {
  const struct {
    const char* name;
    bool device;
  } cases[] = {
      {"NUL", true},   {"nul.txt", true},      {"Prn.Doc", true},     {"CON", true},
      {"AUX.", true},  {"COM1", true},         {"com4.x", true},      {"LPT1.TXT", true},
      {"lpt4", true},  {"CLOCK$", true},       {"clock$.bak", true},  {"COM5", false},
      {"LPT0", false}, {"NULL.TXT", false},    {"CONFIG.SYS", false}, {"AUXX", false},
      {"NU", false},   {"DOCWRAP.TXT", false}, {"X.NUL", false},      {"COM", false},
  };
  for (const auto& c : cases) {
    std::array<uint8_t, kCloneNameSize> field{};
    // This copy has no bound, so a name added to the table must stay under 14 characters to keep
    // its terminator.
    for (size_t i = 0; c.name[i] != 0; ++i) field[i] = static_cast<uint8_t>(c.name[i]);
    EXPECT_EQ(is_dos_device_name(field.data(), kCloneNameSize), c.device) << c.name;
  }
}

// Stricter than the plain name check: NOTES. fails here for its empty extension, though a trailing
// dot passes there. A+B.TXT and X[1].TXT fail on their characters, ABCDEFGH.TEXT on its
// four-letter extension.
TEST(CloneNameField, ShortNamesAreEightDotThree) {
  const struct {
    const char* name;
    bool short_name;
  } cases[] = {
      {"DOCWRAP.TXT", true},    {"a", true},           {"ABCDEFGH.TXT", true},
      {"notes.1", true},        {"~$X(1)!.{}_", true}, {"ABCDEFGHI", false},
      {"ABCDEFGH.TEXT", false}, {"A.B.C", false},      {".TXT", false},
      {"NOTES.", false},        {"MY FILE", false},    {"A+B.TXT", false},
      {"A;B", false},           {"X[1].TXT", false},   {"", false},
      {"CAF\x82.TXT", false},
  };
  for (const auto& c : cases) {
    std::array<uint8_t, kCloneNameSize> field{};
    for (size_t i = 0; c.name[i] != 0; ++i) field[i] = static_cast<uint8_t>(c.name[i]);
    EXPECT_EQ(is_dos_short_name(field.data(), kCloneNameSize), c.short_name) << c.name;
  }
}

}  // namespace
}  // namespace docwrap

#include "app/windows_program.h"

#include <gtest/gtest.h>

#include "app/program_file.h"
#include "fixtures/make_doc.h"

namespace docwrap {
namespace {

// A PE program: MZ, and at the offset in its header the PE signature.
bool is_pe_program(std::span<const uint8_t> bytes) {
  if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z') return false;
  const size_t pe = bytes[0x3C] | bytes[0x3D] << 8 | bytes[0x3E] << 16 | size_t{bytes[0x3F]} << 24;
  return pe + 4 <= bytes.size() && bytes[pe] == 'P' && bytes[pe + 1] == 'E' && bytes[pe + 2] == 0 &&
         bytes[pe + 3] == 0;
}

// docwrap view and text find the document behind the Windows viewer as behind this
// machine's: by the trailer.
TEST(WindowsDocument, IsTheWindowsViewerWithTheImageBehindIt) {
  if (windows_viewer_program().empty()) GTEST_SKIP() << "built without MinGW-w64";
  ASSERT_TRUE(is_pe_program(windows_viewer_program()));
  const std::vector<std::string> lines = testing::numbered_lines(40);
  const std::vector<uint8_t> image = testing::make_image_file(lines);
  const std::vector<uint8_t> document = windows_document(image);
  ASSERT_TRUE(std::equal(windows_viewer_program().begin(), windows_viewer_program().end(),
                         document.begin()));

  const DocumentFile doc = load_document_bytes(document, "DOC.EXE");
  ASSERT_TRUE(doc.load.ok) << doc.load.error;
  EXPECT_TRUE(doc.is_program);
  EXPECT_EQ(doc.image_offset, windows_viewer_program().size());
  EXPECT_EQ(lines_of(doc.load.loaded.view()), lines);
}

}  // namespace
}  // namespace docwrap

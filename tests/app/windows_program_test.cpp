#include "app/windows_program.h"

#include <gtest/gtest.h>

#include "app/program_file.h"
#include "fixtures/make_doc.h"

namespace docwrap {
namespace {

// docwrap view and text find the document behind the Windows viewer as behind this
// machine's: by the trailer.
TEST(WindowsDocument, IsTheWindowsViewerWithTheImageBehindIt) {
  if (windows_viewer_program().empty()) GTEST_SKIP() << "built without MinGW-w64";
  ASSERT_TRUE(is_windows_program(windows_viewer_program().first(512)));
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

// A DOS image is MZ too; only the PE header behind it makes a Windows program.
TEST(WindowsDocument, IsKnownByItsPeHeader) {
  std::vector<uint8_t> pe(0x100, 0);
  pe[0] = 'M';
  pe[1] = 'Z';
  pe[0x3C] = 0x80;
  const uint8_t header[] = {'P', 'E', 0, 0, 0x64, 0x86};
  std::copy(std::begin(header), std::end(header), pe.begin() + 0x80);
  EXPECT_TRUE(is_windows_program(pe));

  std::vector<uint8_t> arm = pe;
  arm[0x84] = 0x64;  // machine AA64h: arm64
  arm[0x85] = 0xAA;
  EXPECT_FALSE(is_windows_program(arm));
  EXPECT_FALSE(is_windows_program(std::span(pe).first(0x84)));  // the header cut off
  std::vector<uint8_t> far = pe;
  far[0x3D] = 0x10;  // the header past the bytes looked at
  EXPECT_FALSE(is_windows_program(far));
  EXPECT_FALSE(is_windows_program(testing::make_image_file(testing::numbered_lines(3))));
}

}  // namespace
}  // namespace docwrap

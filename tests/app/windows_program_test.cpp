#include "app/windows_program.h"

#include <gtest/gtest.h>

#include "fixtures/make_doc.h"

namespace docwrap {
namespace {

// A DOS image is MZ too; only the PE header behind it makes a Windows program.
TEST(WindowsProgram, IsKnownByItsPeHeader) {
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

// Writes the document image the end-to-end tests view: N numbered lines, line 2
// with a marked word, line 3 with CP437 glyphs. Usage:
//   make_test_image OUT N [text_attr=HEX] [status_attr=HEX] [attr_a=HEX] [clone_name=NAME]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/documents.h"
#include "image_file/image_file.h"

namespace {

// Applies one NAME=VALUE setting to params. False means there is no '=' or the name is unknown,
// and params is then unchanged.
bool set_field(docwrap::DocumentParams& params, const std::string& setting) {
  // The first '=' divides the setting, so a clone name may itself contain one.
  size_t equals = setting.find('=');
  if (equals == std::string::npos) return false;
  std::string name = setting.substr(0, equals);
  std::string value = setting.substr(equals + 1);
  if (name == "clone_name") {
    params.clone_name = value;
    return true;
  }
  struct Field {
    const char* name;
    uint8_t docwrap::DocumentParams::*member;
  };
  // Pointers to members let one loop set each byte field; another such field needs only a row
  // here.
  static const Field kFields[] = {
      {"text_attr", &docwrap::DocumentParams::text_attr},
      {"status_attr", &docwrap::DocumentParams::status_attr},
      {"attr_a", &docwrap::DocumentParams::attr_a},
      {"marker_a", &docwrap::DocumentParams::marker_a},
  };
  for (const Field& field : kFields) {
    if (name == field.name) {
      // Read as hex with or without 0x: "1F" gives 1Fh. Text without hex digits gives 0, and of a
      // larger number only the low byte stays, so "1F0" gives F0h.
      params.*field.member = static_cast<uint8_t>(std::strtoul(value.c_str(), nullptr, 16));
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: make_test_image OUT LINES [field=HEX...]\n", stderr);
    return 2;
  }
  docwrap::DocumentParams params;
  for (int i = 3; i < argc; ++i) {
    if (!set_field(params, argv[i])) {
      std::fprintf(stderr, "make_test_image: unknown setting %s\n", argv[i]);
      return 2;
    }
  }
  // The settings have to be complete by now, since params shapes the lines as well as the image.
  std::vector<uint8_t> image =
      docwrap::write_image(docwrap::testing::e2e_lines(std::atoi(argv[2]), params), params);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  if (!out) {
    std::fprintf(stderr, "make_test_image: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

// Writes the seed corpus of load_and_view into a directory: small documents
// made by the image writer, each with a key script that reaches a command.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "image/image_file.h"

namespace docwrap::fuzz {
namespace {

// A script written with the raw forms: every key exactly as given.
struct Script {
  std::vector<uint8_t> bytes;
  Script& ext(uint8_t scan) { return add(uint8_t(kRawExtended << 4), scan); }
  Script& text(const std::string& chars) {
    for (char c : chars) add(uint8_t(kRawChar << 4), uint8_t(c));
    return *this;
  }
  Script& click(int button) {
    bytes.push_back(uint8_t(kMouseButton << 4 | 4 | button));
    return *this;
  }
  Script& move(int8_t dx, int rows) {
    return add(uint8_t(kMouseMove << 4 | (rows + 8)), uint8_t(dx));
  }
  Script& add(uint8_t action, uint8_t argument) {
    bytes.push_back(action);
    bytes.push_back(argument);
    return *this;
  }
};

std::vector<std::string> numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("Line " + std::to_string(i));
  return lines;
}

std::vector<std::string> marked() {
  return {"plain",
          "\xE0yellow\xE0 and \xE1"
          "cyan\xE1",
          "\xE2"
          "box\xE2",
          "\tone tab",
          std::string("mark F2 ") + '\0',
          "mark F3 \xFF",
          "last"};
}

std::vector<std::string> widest() {
  return {std::string(255, '\t'), std::string(255, 'x'), ""};
}

struct Seed {
  const char* name;
  uint8_t options;
  std::vector<std::string> lines;
  Script script;
};

std::vector<Seed> seeds() {
  const uint8_t f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f7 = 0x41, f8 = 0x42, alt_f = 0x21, alt_h = 0x23,
                home = 0x47, up = 0x48, pgup = 0x49, end = 0x4F, down = 0x50, pgdn = 0x51;
  return {
      {"navigate", 0, numbered(3), Script().ext(pgdn).ext(end).ext(home).ext(up).text("\x1b")},
      {"find", 0, numbered(60),
       Script()
           .ext(f7)
           .text("Line 4\r")
           .ext(f8)
           .text("r")
           .text("f1\x08"
                 "2\r")
           .text("\x1b")},
      {"page_prompt", 0, numbered(60), Script().text("2\r").text("99\r").text("1\x1b").ext(end)},
      {"help", 0, numbered(30), Script().ext(f1).ext(pgdn).click(0).click(1).ext(f1).text("\x1b")},
      {"markers", 0, marked(), Script().ext(f2).ext(f3).ext(f2).ext(pgdn).ext(f3).ext(down)},
      {"mouse", 0, numbered(80), Script().move(0, 3).move(0, -2).move(40, 0).click(0).click(1)},
      {"clone_print", 0, marked(), Script().ext(alt_f).text("y").ext(alt_h).text("y").ext(pgup)},
      {"write_errors", kPrinterFails | kCreatesFail, marked(),
       Script().ext(alt_f).text("y").ext(alt_h).text("y")},
      {"stdout_pages", 1 | kStdoutRedirected, widest(),
       Script().ext(down).ext(end).ext(f7).text("x\r")},
      {"pause", 2, numbered(50), Script().ext(pgdn).ext(f1).text("3").move(0, 1).ext(pgdn)},
      {"hard_copy", 4, marked(), Script().text("y")},
      {"unknown_switch", 5, numbered(1), Script()},
      {"mono_no_mouse", kMono | kNoMouse, marked(),
       Script().ext(f1).text("\x1b").ext(f7).text("\xE0\r")},
  };
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace
}  // namespace docwrap::fuzz

int main(int argc, char** argv) {
  using namespace docwrap::fuzz;
  if (argc != 3 || std::string(argv[1]) != "load_and_view") {
    std::cerr << "usage: fuzz_seeds load_and_view DIRECTORY\n";
    return 2;
  }
  for (const Seed& seed : seeds()) {
    const std::string path = std::string(argv[2]) + "/" + seed.name;
    if (!write_file(
            path, make_input(seed.options, seed.script.bytes, docwrap::write_image(seed.lines)))) {
      std::cerr << "make_seeds: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}

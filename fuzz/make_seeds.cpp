// Writes a fuzz target's seeds into a directory. load_and_view: small documents
// made by the image writer, each with a key script that reaches a command;
// build_input: short texts in the build's markup, and the manual; html_page: the
// first target's documents, with and without the live viewer; frame_writer: each
// terminal type through a scroll, edits, the cursor and two resizes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/program_file.h"
#include "fuzz_input.h"
#include "image_file/image_file.h"

namespace docwrap::fuzz {
namespace {

// A script written with the raw forms: every key exactly as given.
struct Script {
  // Action bytes, each with its argument byte where it takes one, in the order in which add_action
  // of load_and_view reads them. A script must stay within 255 bytes, because make_input stores
  // its length in one byte.
  std::vector<uint8_t> bytes;
  // The raw actions ignore their low nibble, so it stays 0: ext(0x51) adds 60h 51h.
  Script& ext(uint8_t scan) { return add(uint8_t(kRawExtended << 4), scan); }
  Script& text(const std::string& chars) {
    // Two script bytes for each character: "x" becomes 50h 78h. Bytes from 80h up pass through
    // unchanged, so a marker byte can be typed too.
    for (char c : chars) add(uint8_t(kRawChar << 4), uint8_t(c));
    return *this;
  }
  Script& click(int button) {
    // The 4 puts 2 into bits 1-2, the first of the two codes for a click: button 0 gives 74h and
    // button 1 gives 75h.
    bytes.push_back(uint8_t(kMouseButton << 4 | 4 | button));
    return *this;
  }
  Script& move(int8_t dx, int rows) {
    // rows is stored plus 8 to fit the low nibble, so it must lie in -8..7. move(0, -2) adds 86h
    // 00h, which add_action turns back into (6 - 8) * 16 = -32 for dy.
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
  // Some literals are split after a hex escape because the next letter, c or b, is itself a hex
  // digit and would be read as part of the escape. The 00h of the F2 mark is added as a char,
  // since a string built from a literal would end before it.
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
  // 255 bytes is the longest a record may be. As TABs they spread over 255 * 8 = 2040 columns, as
  // x over 255, and the empty line is the other extreme.
  return {std::string(255, '\t'), std::string(255, 'x'), ""};
}

// name becomes the seed's file name, so two seeds with the same name would overwrite each other.
// options holds the bits that set_up and the choice of adapter read.
struct ViewSeed {
  const char* name;
  uint8_t options;
  std::vector<std::string> lines;
  Script script;
};

std::vector<ViewSeed> view_seeds() {
  const uint8_t f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f7 = 0x41, f8 = 0x42, alt_f = 0x21, alt_h = 0x23,
                home = 0x47, up = 0x48, pgup = 0x49, end = 0x4F, down = 0x50, pgdn = 0x51;
  // The low three bits of options index kTails: 1 is " /s", 2 is " /p", 4 is " /h" and 5 is " /x".
  // The scripts answer the questions those modes and keys raise, so their order matters: in "find"
  // the text typed after F7 must end with Enter before F8 can repeat the search.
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

// A self-displaying program: some program bytes, the image file, the trailer.
std::vector<uint8_t> as_program(const std::vector<uint8_t>& image_file) {
  // These eight bytes start with the ELF magic number but are not a runnable program.
  // append_document joins the document to them just as the build command joins one to the viewer.
  return docwrap::append_document(std::vector<uint8_t>{0x7F, 'E', 'L', 'F', 0, 0, 0, 0},
                                  image_file);
}

// text is what follows the options byte in the input; name serves as the file name, as in
// ViewSeed.
struct BuildSeed {
  const char* name;
  uint8_t options;
  std::string text;
};

// One line of about 120 KB: some 1,500 rows, the builder's long-line path.
std::string long_paragraph() {
  std::string text = "\t";
  for (int i = 0; text.size() < 120000; ++i) {
    // i % 9 is 0 for the first piece and each ninth after it, so one marked word is followed by
    // eight plain ones, and spans turn up at many places relative to the row ends.
    text += i % 9 ? "word " : "{a}marked{/a} ";
  }
  return text + "\n";
}

// A page for each x: the 7FFFh-line limit passed in a few KB.
std::string page_limit() {
  std::string text;
  // 1400 form feeds take 2,800 bytes here. They pass 32767 lines only while a page has at least 24
  // lines: 1400 * 24 is 33,600, but 1400 * 23 is 32,200.
  for (int i = 0; i < 1400; ++i) text += "x\f";
  return text;
}

std::vector<BuildSeed> build_seeds() {
  // Wider than the 80 columns on its own, so breaking at blanks is not enough to make it fit.
  const std::string long_line(100, 'w');
  return {
      {"plain", 0, "Hello\nworld\n"},
      {"markup", 0, "{a}yellow{/a} {b}cyan\nstill{/b} {c}box{/c} {{ {F2} {F3}\n"},
      {"utf8", 0, "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 caf\xC3\xA9 \xE2\x98\xBA\r\nok\r\n"},
      {"bad_utf8", 0, "ok\n\xC3(\n\xF0\x9F\x98\x80\n"},
      {"cp437", kBuildCp437, "\xB0\xB1\xB2\xDB\x01\x02\x00\xFF\n"},
      {"no_markup", kBuildNoMarkup, "{a} stays {/a}\n"},
      {"other_markers", kBuildOtherMarkers, "{a}x{/a}\x01\x7F\n"},
      {"chosen_markers", kBuildCp437 | kBuildChosenMarkers,
       "Gro\xE1"
       "e {b}x{/b}\xE0\n"},
      {"strict_replace", kBuildStrict | kBuildReplace,
       "Stra\xC3\x9F"
       "e caf\x65\xCC\x81 \xD0\x96 \xE2\x80\x99\n"},
      {"pages", 0, "one\fpage two\n\f\fpage four\n"},
      {"wrapping", 0,
       "    indented " + long_line + " words to wrap at eighty cells " + long_line +
           "\n\t\t\t\t\t\t\t\t\t\t\tmany tabs\n"},
      {"help", 0, "F1   this box\nESC  leave\n"},
      {"no_wrap", kBuildNoWrap,
       "    " + long_line + " kept whole\n" + std::string(300, 'x') + "\n"},
      {"long_paragraph", 0, long_paragraph()},
      {"page_limit", 0, page_limit()},
  };
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Binary mode keeps 0Ah, 0Dh and 1Ah bytes as they are on systems that translate text files.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

std::vector<uint8_t> read_file(const std::string& path) {
  // A file that cannot be opened gives an empty vector.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Named {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<Named> inputs_for(const std::string& target) {
  std::vector<Named> inputs;
  if (target == "load_and_view") {
    for (const ViewSeed& seed : view_seeds()) {
      inputs.push_back({seed.name, make_input(seed.options, seed.script.bytes,
                                              docwrap::write_image(seed.lines))});
    }
    inputs.push_back({"program", make_input(0, Script().ext(0x51).text("\x1b").bytes,
                                            as_program(docwrap::write_image(numbered(30))))});
  } else if (target == "html_page") {
    for (const ViewSeed& seed : view_seeds()) {
      for (const uint8_t live : {uint8_t{0}, uint8_t{1}}) {
        std::vector<uint8_t> input{live};
        const std::vector<uint8_t> file = docwrap::write_image(seed.lines);
        input.insert(input.end(), file.begin(), file.end());
        inputs.push_back({std::string(seed.name) + (live ? "_live" : ""), input});
      }
    }
  } else if (target == "frame_writer") {
    // Each type at 80x25 and 100x30: a scroll, edits, a cursor, a resize to 80x24.
    for (uint8_t type = 0; type < 13; ++type) {
      for (const uint8_t flags : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x03}}) {
        inputs.push_back(
            {"type" + std::to_string(type) + "_" + std::to_string(flags),
             {type, 0,    flags, 8,    3,    0x30, 0x00, 0x10, 23,   79, 0xFF, 0xFF, 0x00,
              0x31, 0x00, 0x21,  5,    10,   20,   0xB0, 0x4E, 0x40, 24, 7,    0x50, 0x00,
              0x60, 28,   8,     0x00, 0x60, 8,    2,    0x00, 0x80, 3,  9,    0x00}});
      }
    }
  } else if (target == "build_input") {
    for (const BuildSeed& seed : build_seeds()) {
      std::vector<uint8_t> input{seed.options};
      input.insert(input.end(), seed.text.begin(), seed.text.end());
      inputs.push_back({seed.name, input});
    }
    std::vector<uint8_t> manual{0};
    const std::vector<uint8_t> text = read_file(DOCWRAP_SOURCE_DIR "/docs/manual.txt");
    manual.insert(manual.end(), text.begin(), text.end());
    inputs.push_back({"manual", manual});
  }
  return inputs;
}

}  // namespace
}  // namespace docwrap::fuzz

int main(int argc, char** argv) {
  using namespace docwrap::fuzz;
  const std::vector<Named> inputs = argc == 3 ? inputs_for(argv[1]) : std::vector<Named>{};
  if (inputs.empty()) {
    std::cerr << "usage: fuzz_seeds load_and_view|build_input|html_page|frame_writer DIRECTORY\n";
    return 2;
  }
  for (const Named& input : inputs) {
    const std::string path = std::string(argv[2]) + "/" + input.name;
    if (!write_file(path, input.bytes)) {
      std::cerr << "fuzz_seeds: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}

// docwrap build's text conversion over any bytes: what it accepts must make
// records the loader accepts, within the limits the build promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/help_text.h"
#include "app/line_wrap.h"
#include "app/text_input.h"
#include "fuzz_input.h"
#include "image_file/image_file.h"

namespace docwrap::fuzz {
namespace {

// The abort is what makes libFuzzer report the input as a crash and keep it; the message tells
// which promise failed.
[[noreturn]] void broken(const char* promise) {
  std::fprintf(stderr, "build_input: %s\n", promise);
  std::abort();
}

void check_lines(const TextConversion& text, const TextOptions& options) {
  if (text.lines.empty()) broken("no document lines");
  if (text.lines.size() > kMaxLineCount) broken("more lines than 7FFFh");
  for (const std::string& line : text.lines) {
    if (line.size() > kMaxRecordLength) broken("a record longer than 255 bytes");
    GlyphLine glyphs;
    // The cast keeps a byte such as E0h from turning negative where char is signed.
    for (char byte : line) glyphs.push_back({static_cast<uint8_t>(byte)});
    // The width is taken with text.markers rather than options.markers, because the conversion may
    // have moved a marker to another byte. Without wrapping no width is promised.
    if (options.wrap && cell_width(glyphs, text.markers) > kPageWidth) {
      broken("a line wider than 80 cells");
    }
  }
}

}  // namespace
}  // namespace docwrap::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace docwrap;
  using namespace docwrap::fuzz;
  // An input needs its options byte; a single byte stands for an empty text.
  if (size < 1) return 0;
  const uint8_t options_byte = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  TextOptions options;
  options.cp437 = (options_byte & kBuildCp437) != 0;
  options.markup = (options_byte & kBuildNoMarkup) == 0;
  if (options_byte & kBuildOtherMarkers) options.markers = {0x01, 0xB0, 0x7F};
  options.wrap = (options_byte & kBuildNoWrap) == 0;
  if (options_byte & kBuildChosenMarkers) options.markers_chosen.fill(true);
  options.strict = (options_byte & kBuildStrict) != 0;
  if (options_byte & kBuildReplace) options.replacement = '?';

  const TextConversion text = convert_text(input, options);
  if (text.ok) {
    check_lines(text, options);
    // The names a, b and c only word the message, which is not shown; what counts is whether there
    // is a clash.
    if (marker_clash(text.markers, {"a", "b", "c"})) broken("marker bytes the build refuses");
    DocumentParams params;
    params.marker_a = text.markers[0];
    params.marker_b = text.markers[1];
    params.marker_c = text.markers[2];
    // The records go through the writer and back through the loader, with the markers the
    // conversion settled on.
    if (!load_image(write_image(text.lines, params)).ok) broken("the loader refuses the build");
  } else if (text.errors.empty()) {
    broken("a refusal without a reason");
  }
  // The same bytes are also tried as a help box, whether or not they were accepted as a document.
  const HelpText help = help_text_from(input, options.cp437, options.strict, options.replacement);
  if (help.ok) {
    for (const std::string& line : help.lines) {
      if (line.size() != kHelpLineWidth) broken("a help line not of 39 bytes");
    }
  }
  return 0;
}

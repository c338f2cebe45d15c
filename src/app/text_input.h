// A person's text file turned into document lines: UTF-8 or CP437 input, the
// markup for colours and F2/F3 marks, wrapping at 80 cells and form-feed pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/line_wrap.h"
#include "image/doc_image.h"

namespace docwrap {

struct TextOptions {
  bool cp437 = false;  // bytes as they are; otherwise UTF-8 mapped to CP437
  bool markup = true;
  MarkerBytes markers = {0xE0, 0xE1, 0xE2};
  bool strict = false;  // refuse a character CP437 lacks rather than write its stand-in
};

struct TextConversion {
  bool ok = false;
  std::vector<std::string> lines;     // CP437 records, at least one
  std::string error;                  // "line 3, column 7: ..."
  std::vector<std::string> warnings;  // each stand-in used: "line 3, column 7: warning: ..."
};

TextConversion convert_text(std::string_view input, const TextOptions& options);

// The markup, as docwrap build --help and the manual describe it.
extern const char kMarkupSummary[];

}  // namespace docwrap

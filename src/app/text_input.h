// A person's text file turned into document lines: UTF-8 or CP437 input, the
// markup for colours and F2/F3 marks, wrapping at 80 cells and form-feed pages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/line_wrap.h"
#include "image/doc_image.h"

namespace docwrap {

// The most bytes a text can hold and still fit a document: 7FFFh lines of 255
// bytes, each byte written with at most five characters ({E0h}), each line ended
// by CR LF, and a byte order mark. Reading stops there.
inline constexpr size_t kMaxTextBytes = size_t{kMaxLineCount} * (5 * kMaxRecordLength + 2) + 3;

struct TextOptions {
  bool cp437 = false;  // bytes as they are; otherwise UTF-8 mapped to CP437
  bool markup = true;
  MarkerBytes markers = {0xE0, 0xE1, 0xE2};
  // Marker bytes an option or --like chose. A chosen one stays where the text holds
  // its byte as a character (refused in UTF-8, a colour switch in CP437); one not
  // chosen moves to a byte the text does not hold, unless the text's markup uses it.
  std::array<bool, 3> markers_chosen = {};
  bool strict = false;  // refuse a character CP437 lacks rather than write its stand-in
  bool wrap = true;     // lines wider than 80 cells broken at blanks; else kept whole
  // Written, with a warning, for each character that cannot be written itself.
  std::optional<char32_t> replacement;
};

struct TextConversion {
  bool ok = false;
  std::vector<std::string> lines;     // CP437 records, at least one
  MarkerBytes markers = {};           // the marker bytes the records are written with
  std::vector<std::string> errors;    // each a line: "line 3, column 7: ..."
  std::vector<std::string> warnings;  // each stand-in used: "line 3, column 7: warning: ..."
  std::string markers_moved;          // which marker bytes moved off the text's characters
};

TextConversion convert_text(std::string_view input, const TextOptions& options);

// Marker bytes the conversion cannot work with: one that is a TAB, the blank, the F2
// or F3 mark, or two alike. The reason names the pairs as names[0..2] do.
std::optional<std::string> marker_clash(const MarkerBytes& markers,
                                        const std::array<std::string, 3>& names);

// The markup, as docwrap build --help and the manual describe it.
extern const char kMarkupSummary[];

}  // namespace docwrap

// The help box from a person's file: 16 lines of at most 39 characters.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/doc_image.h"

namespace docwrap {

// The most bytes a help file can hold and still fit the box: a byte order mark,
// then 16 lines of 39 characters of up to four UTF-8 bytes, each ended by CR LF.
inline constexpr size_t kMaxHelpFileBytes = 3 + size_t{kHelpLines} * (kHelpLineWidth * 4 + 2);

struct HelpText {
  bool ok = false;
  std::array<std::string, kHelpLines> lines;  // CP437, each padded with blanks to 39
  std::vector<std::string> errors;            // each a line: "line 3 has 41 characters; ..."
  std::vector<std::string> warnings;          // each stand-in used, as convert_text says it
};

// UTF-8 unless cp437; missing lines become blank ones. A character CP437 lacks is
// written as its stand-in, or refused when strict; one that cannot be written is
// refused, or written as the replacement with a warning.
HelpText help_text_from(std::string_view input, bool cp437, bool strict = false,
                        std::optional<char32_t> replacement = std::nullopt);

}  // namespace docwrap

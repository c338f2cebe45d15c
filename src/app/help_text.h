// The help box from a person's file: 16 lines of at most 39 characters.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace docwrap {

inline constexpr size_t kHelpLines = 16;
inline constexpr size_t kHelpWidth = 39;

struct HelpText {
  bool ok = false;
  std::array<std::string, kHelpLines> lines;  // CP437, each padded with blanks to 39
  std::string error;                          // "line 3 has 41 characters; ..."
};

// UTF-8 unless cp437; missing lines become blank ones.
HelpText help_text_from(std::string_view input, bool cp437);

}  // namespace docwrap

// A person's text file cut into lines, as the build reads its text and help file.
#pragma once

#include <string_view>
#include <vector>

namespace docwrap {

// Lines end at LF, CR LF or a lone CR; the last needs no line end. With utf8 a leading
// byte order mark is dropped: in CP437 those three bytes are characters.
class SourceLines {
 public:
  SourceLines(std::string_view input, bool utf8);
  // The next line; false after the last.
  bool next(std::string_view& line);

 private:
  std::string_view rest_;
};

// Every line at once.
std::vector<std::string_view> split_source_lines(std::string_view input, bool utf8);

}  // namespace docwrap

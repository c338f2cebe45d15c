#include "app/source_lines.h"

namespace docwrap {

std::vector<std::string_view> split_source_lines(std::string_view input, bool utf8) {
  // Editors on some systems start a UTF-8 file with a byte order mark.
  if (utf8 && input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!input.empty()) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace docwrap

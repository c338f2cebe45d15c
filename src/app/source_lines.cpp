#include "app/source_lines.h"

namespace docwrap {

std::vector<std::string_view> split_source_lines(std::string_view input, bool utf8) {
  // Editors on some systems start a UTF-8 file with a byte order mark.
  if (utf8 && input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!input.empty()) {
    const size_t end = input.find_first_of("\r\n");
    lines.push_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF is one line end; a CR alone, as older Macs wrote, is one too.
    const bool crlf = input[end] == '\r' && end + 1 < input.size() && input[end + 1] == '\n';
    input.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

}  // namespace docwrap

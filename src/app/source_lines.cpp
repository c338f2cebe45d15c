#include "app/source_lines.h"

namespace docwrap {

SourceLines::SourceLines(std::string_view input, bool utf8) : rest_(input) {
  // Editors on some systems start a UTF-8 file with a byte order mark.
  if (utf8 && rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
}

bool SourceLines::next(std::string_view& line) {
  if (rest_.empty()) return false;
  const size_t end = rest_.find_first_of("\r\n");
  line = rest_.substr(0, end);
  if (end == std::string_view::npos) {
    rest_ = {};
  } else {
    // CR LF is one line end; a CR alone, as older Macs wrote, is one too.
    const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
  }
  return true;
}

std::vector<std::string_view> split_source_lines(std::string_view input, bool utf8) {
  std::vector<std::string_view> lines;
  SourceLines source(input, utf8);
  for (std::string_view line; source.next(line);) lines.push_back(line);
  return lines;
}

}  // namespace docwrap

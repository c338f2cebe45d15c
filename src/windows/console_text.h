// Text between the Windows console program and a person: UTF-8 inside, UTF-16
// at the system's calls, and one line on standard error.
#pragma once

#include <string>

namespace docwrap {

std::wstring to_wide(const std::string& utf8);
std::string to_utf8(const std::wstring& wide);
// The line and a line end, on the console as its characters, else as UTF-8.
void write_error_line(const std::string& utf8);

}  // namespace docwrap

/*
 * Converts between UTF-8 and UTF-16 and prints one error line, choosing the form by whether
 * standard error is a console.
 */
#include "windows/console_text.h"

#include <windows.h>

namespace docwrap {

std::wstring to_wide(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  // The first call only measures. The size leaves out a closing NUL, so none ends up in the
  // result, and empty input gives an empty string.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string to_utf8(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

void write_error_line(const std::string& utf8) {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  DWORD written = 0;
  // Fails for a file or pipe, which then gets the UTF-8 bytes with a bare LF.
  if (GetConsoleMode(err, &mode)) {
    const std::wstring wide = to_wide(utf8) + L"\r\n";
    WriteConsoleW(err, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    const std::string line = utf8 + "\n";
    WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

}  // namespace docwrap

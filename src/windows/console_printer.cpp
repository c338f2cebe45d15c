/*
 * Appends print jobs to a file or device, or feeds them to a command. The first write opens the
 * target through start_job(), later writes reuse it, and end_job() closes it, so the next write
 * starts a new job. At most one of pipe_ and file_ is open, and that choice steers both writing
 * and closing. job_failed_ carries a failed write forward to end_job().
 */
#include "windows/console_printer.h"

#include <cerrno>
#include <cstring>

#include "windows/console_text.h"

namespace docwrap {

namespace {

// Trims the line end and full stop that system messages carry, so the reason fits inside a longer
// line. A code without a text gives "error" and its number.
std::string system_reason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = n > 0 ? std::wstring(text, n) : L"error " + std::to_wstring(error);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                             reason.back() == L' ' || reason.back() == L'.')) {
    reason.pop_back();
  }
  return to_utf8(reason);
}

}  // namespace

bool ConsolePrinter::start_job() {
  if (job_open()) return true;
  // A job that cannot be opened leaves this false, so only write() reports it, and a later
  // end_job() gives true.
  job_failed_ = false;
  if (setting_.empty()) {
    failure_ = "no printer: set DOCWRAP_PRINTER to a file, a device or |command";
    return false;
  }
  if (setting_[0] == L'|') {
    pipe_ = _wpopen(setting_.c_str() + 1, L"wb");
    if (pipe_ == nullptr) {
      failure_ = "cannot start the printer command \"" + to_utf8(setting_.substr(1)) +
                 "\": " + std::strerror(errno);
      return false;
    }
    return true;
  }
  // Append access without general write access makes each write land at the end of the file, and
  // OPEN_ALWAYS keeps earlier jobs.
  file_ = CreateFileW(setting_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) {
    failure_ = "cannot print to \"" + to_utf8(setting_) + "\": " + system_reason(GetLastError());
    return false;
  }
  return true;
}

WriteResult ConsolePrinter::write(const uint8_t* bytes, uint16_t count) {
  if (!start_job()) return {false, 0};
  if (pipe_ != nullptr) {
    // fwrite buffers, so a command that has quit may be noticed only by a later write or by its
    // status at _pclose.
    const size_t done = std::fwrite(bytes, 1, count, pipe_);
    if (done == count) return {true, count};
    job_failed_ = true;
    failure_ = "the printer command \"" + to_utf8(setting_.substr(1)) + "\" stopped reading";
    return {false, static_cast<uint16_t>(done)};
  }
  DWORD written = 0;
  if (WriteFile(file_, bytes, count, &written, nullptr) && written == count) return {true, count};
  job_failed_ = true;
  failure_ = "cannot print to \"" + to_utf8(setting_) + "\": " + system_reason(GetLastError());
  return {false, static_cast<uint16_t>(written)};
}

bool ConsolePrinter::end_job() {
  bool ok = !job_failed_;
  if (pipe_ != nullptr) {
    const int status = _pclose(pipe_);
    pipe_ = nullptr;
    // The text of a failed write is kept, as it came first; the status is reported only if all
    // writes went well.
    if (status != 0 && ok) {
      failure_ = "the printer command \"" + to_utf8(setting_.substr(1)) + "\" ended with status " +
                 std::to_string(status);
      ok = false;
    }
  }
  if (file_ != INVALID_HANDLE_VALUE) {
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }
  job_failed_ = false;
  return ok;
}

}  // namespace docwrap

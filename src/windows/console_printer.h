// Handle 4 on Windows: DOCWRAP_PRINTER names a file or device (PRN, LPT1, a
// shared printer's \\host\name) that each print job is appended to, or
// "|command", which gets each job on its standard input through _wpopen and
// the command interpreter (the person's own setting, as on Linux). Unset, there
// is no printer and every write fails. A job runs from its first write until
// end_job().
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "pc/pc.h"

namespace docwrap {

class ConsolePrinter {
 public:
  explicit ConsolePrinter(std::wstring setting) : setting_(std::move(setting)) {}
  ~ConsolePrinter() { end_job(); }
  ConsolePrinter(const ConsolePrinter&) = delete;
  ConsolePrinter& operator=(const ConsolePrinter&) = delete;

  WriteResult write(const uint8_t* bytes, uint16_t count);
  bool job_open() const { return file_ != INVALID_HANDLE_VALUE || pipe_ != nullptr; }
  // Closes the file, or the command's input and waits for the command. False
  // when the command failed or a write of the job did.
  bool end_job();
  // Why the last write that failed, or the job that end_job() found failed, did.
  const std::string& failure() const { return failure_; }

 private:
  bool start_job();

  std::wstring setting_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  FILE* pipe_ = nullptr;
  bool job_failed_ = false;
  std::string failure_;
};

}  // namespace docwrap

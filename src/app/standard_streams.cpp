#include "app/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/message_format.h"

namespace docwrap {

// In this order each open gets the lowest free number, which is the closed one.
void hold_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
}

bool writes_to_terminal(const std::ostream& out) {
  return &out == &std::cout && isatty(STDOUT_FILENO) == 1;
}

bool read_standard_input(std::string& bytes, size_t limit, std::string& error) {
  bytes.clear();
  char buffer[65536];
  for (;;) {
    ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::string(kStandardInputName) + ": " + std::strerror(errno);
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + static_cast<size_t>(got) > limit) {
      error = std::string(kStandardInputName) + ": more than " + with_commas(limit) + " bytes";
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

// A program is docwrap with an image behind it; far more from a pipe is no document.
constexpr size_t kMaxPipedDocument = 64u << 20;

DocumentFile load_document_argument(const std::string& file) {
  if (file != "-") return load_document_file(file);
  std::string bytes;
  std::string error;
  if (!read_standard_input(bytes, kMaxPipedDocument, error)) {
    DocumentFile refused;
    refused.load.error = error;
    return refused;
  }
  return load_document_bytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), kStandardInputName);
}

}  // namespace docwrap

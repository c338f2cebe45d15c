// The viewer program: what docwrap build puts in front of every document for
// a Linux machine. It holds only the viewer, the terminal PC and its own start.
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/self_display.h"

// The C++ runtime's default handler for an uncaught exception demangles its type
// name, which brings a demangler into the program; this one only aborts.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx

int main(int argc, char** argv) {
  // A later file must not take a closed standard descriptor's number.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
  // Only the character set matters to the viewer: the other eleven categories cost a
  // file each to load at start.
  std::setlocale(LC_CTYPE, "");
  if (std::optional<int> status = docwrap::run_as_document(argc, argv)) return *status;
  const char message[] = "docwrap viewer: no document appended; docwrap build makes a program\n";
  [[maybe_unused]] ssize_t told = write(STDERR_FILENO, message, std::strlen(message));
  return 2;
}

#include "app/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace docwrap {

// In this order each open gets the lowest free number, which is the closed one.
void hold_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
}

}  // namespace docwrap

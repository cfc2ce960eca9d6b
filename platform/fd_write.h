// Writing a whole buffer to an open file descriptor, going on after short
// writes and interrupted calls. Shared by the file helpers of this folder.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace fdio {

// False on a write error (errno tells).
inline bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace fdio

// SPDX-License-Identifier: MIT
// Writes every byte to a descriptor, through interrupted and short writes.
// Async-signal-safe: the signal handlers use it too.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace pavok {

// False when the descriptor took no more.
inline bool WriteAll(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    bytes += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace pavok

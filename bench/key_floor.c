/* SPDX-License-Identifier: MIT */
/* The least a program can do per key: block in poll() on the terminal, read the
 * key, write a few bytes. Beside the event loop, for its wakeups per key: the
 * terminal's own layer wakes a reader more than once for some keys. 'q' ends it. */
#include <poll.h>
#include <stdio.h>
#include <termios.h>
#include <unistd.h>

int main(void) {
  struct termios saved, raw;
  char c;
  if (tcgetattr(0, &saved) != 0) return 1;
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  if (write(1, "events\r\n", 8) != 8) return 1;
  for (;;) {
    struct pollfd fd = {0, POLLIN, 0};
    if (poll(&fd, 1, -1) <= 0) continue;
    if (read(0, &c, 1) != 1 || c == 'q') break;
    if (write(1, "\r\x1b[Akey", 7) != 7) break;
  }
  tcsetattr(0, TCSANOW, &saved);
  return 0;
}

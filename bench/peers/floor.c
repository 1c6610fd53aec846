/* SPDX-License-Identifier: MIT */
/* The floor: what the menu screen and its clock cost at least. Raw termios, the
 * screen written once, then one wake per change of the shown second that writes only
 * the changed characters after the cheapest move back to them. The wake comes from a
 * timer on the realtime clock at every .500: a poll timeout of a second may end up
 * to a millisecond late, as the kernel lets long timeouts slack. Input is read and
 * ignored but for a lone Esc, which ends it.
 *
 * Usage: pavok_peer_floor SCREEN-FILE */
#define _DEFAULT_SOURCE /* cfmakeraw */
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include "peer_clock.h"
#include "peer_screen.h"

#define TIME_LEN 8

static char shown_date[16], shown_clock[16];

static int WriteAll(const char* bytes, size_t len) {
  while (len > 0) {
    ssize_t n = write(STDOUT_FILENO, bytes, len);
    if (n <= 0) return -1;
    bytes += n;
    len -= (size_t)n;
  }
  return 0;
}

/* The screen with its clock, the cursor left just after the time. */
static size_t FirstFrame(char rows[PEER_ROWS][PEER_ROW_BYTES], char* out) {
  PeerShownClock(shown_date, shown_clock);
  size_t n = (size_t)sprintf(out, "\x1b[?25l" PEER_MOUSE_ON "\x1b[H\x1b[2J");
  for (int row = 0; row < PEER_ROWS; ++row) {
    size_t len = strlen(rows[row]);
    while (len > 0 && rows[row][len - 1] == ' ') --len;
    memcpy(out + n, rows[row], len);
    n += len;
    if (row + 1 < PEER_ROWS) n += (size_t)sprintf(out + n, "\r\n");
  }
  n += (size_t)sprintf(out + n, "\x1b[%d;%dH%s\x1b[%d;%dH%s", PEER_CLOCK_ROW, PEER_DATE_COL, shown_date, PEER_CLOCK_ROW,
                       PEER_TIME_COL, shown_clock);
  return n;
}

/* The bytes that turn the shown clock into the one due now; none while it stands. */
static size_t ClockChange(char* out) {
  char date[16], clock[16];
  PeerShownClock(date, clock);
  size_t n = 0;
  if (strcmp(date, shown_date) != 0) {
    n = (size_t)sprintf(out, "\x1b[%d;%dH%s\x1b[%d;%dH%s", PEER_CLOCK_ROW, PEER_DATE_COL, date, PEER_CLOCK_ROW,
                        PEER_TIME_COL, clock);
  } else {
    int first = 0;
    while (first < TIME_LEN && clock[first] == shown_clock[first]) ++first;
    if (first == TIME_LEN) return 0;
    /* Backspaces cost a byte each; a cursor-back sequence four or more. */
    int back = TIME_LEN - first;
    if (back <= 4) {
      memset(out, '\b', (size_t)back);
      n = (size_t)back;
    } else {
      n = (size_t)sprintf(out, "\x1b[%dD", back);
    }
    n += (size_t)sprintf(out + n, "%s", clock + first);
  }
  strcpy(shown_date, date);
  strcpy(shown_clock, clock);
  return n;
}

static int MoreInput(void) {
  struct pollfd input = {STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

/* 1 when the input holds a lone Esc, or ended. An Esc that ends a read with more
 * input waiting starts a report cut by the read. */
static int TakeInput(void) {
  char buf[4096];
  ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
  if (n <= 0) return 1;
  for (ssize_t i = 0; i < n; ++i) {
    if (buf[i] != 27) continue;
    if (i + 1 < n ? buf[i + 1] != '[' : !MoreInput()) return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  static char rows[PEER_ROWS][PEER_ROW_BYTES];
  static char out[PEER_ROWS * PEER_ROW_BYTES + 256];
  const int loaded = PeerLoadScreen(argc, argv, rows);
  if (loaded != 0) return loaded;
  struct termios saved, raw;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    perror("tcgetattr");
    return 1;
  }
  /* Every second from the next change of the shown second on. */
  int timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  time_t first = now.tv_sec + (now.tv_nsec < PEER_HALF_SECOND_NS ? 0 : 1);
  struct itimerspec ticks = {{1, 0}, {first, PEER_HALF_SECOND_NS}};
  if (timer < 0 || timerfd_settime(timer, TFD_TIMER_ABSTIME, &ticks, NULL) != 0) {
    perror("timerfd");
    return 1;
  }
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  int status = WriteAll(out, FirstFrame(rows, out));
  while (status == 0) {
    struct pollfd wakes[2] = {{STDIN_FILENO, POLLIN, 0}, {timer, POLLIN, 0}};
    if (poll(wakes, 2, -1) <= 0) continue;
    if (wakes[0].revents && TakeInput()) break;
    if (wakes[1].revents) {
      uint64_t expirations;
      if (read(timer, &expirations, sizeof expirations) < 0) break;
    }
    size_t n = ClockChange(out);
    if (n > 0) status = WriteAll(out, n);
  }
  static const char kEnd[] = PEER_MOUSE_OFF "\x1b[?25h\x1b[25;1H\r\n";
  WriteAll(kEnd, sizeof kEnd - 1);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return 0;
}

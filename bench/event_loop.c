/* SPDX-License-Identifier: MIT */
/* A program with an event loop of its own, for the benchmark: it waits without
 * limit, counts the keys on row 3, and on 't' times 20 waits of 50 ms and shows
 * how late they ended on row 2. 'q' ends it. */
#include <PAVOKEVT.h>
#include <PAVOKTRM.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double NowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

static int Compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static void TimeTheWaits(void) {
  double late[20];
  char line[80];
  PavokEvent ev;
  for (int i = 0; i < 20; ++i) {
    const double start = NowMs();
    while (PavokNextEvent(&ev, 50) == 1) {
    }
    late[i] = NowMs() - start - 50.0;
  }
  qsort(late, 20, sizeof late[0], Compare);
  snprintf(line, sizeof line, "timeouts late median %.3f max %.3f ms", late[10], late[19]);
  PavokLocate(2, 1);
  PavokWrite(line);
}

int main(void) {
  PavokEvent ev;
  int keys = 0;
  char line[40];
  if (PavokConsoleStart() < 0) return 1;
  PavokWriteLine("events");
  for (;;) {
    if (PavokNextEvent(&ev, -1) != 1) continue;
    if (ev.type != PAVOK_EVENT_KEY) continue;
    if (ev.key[0] == 'q') break;
    if (ev.key[0] == 't') {
      TimeTheWaits();
      continue;
    }
    snprintf(line, sizeof line, "keys %d", ++keys);
    PavokLocate(3, 1);
    PavokWrite(line);
  }
  PavokConsoleEnd();
  return 0;
}

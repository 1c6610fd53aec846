/* SPDX-License-Identifier: MIT */
/* The clock the peers show, as pavokdem shows it: local time rounded to the nearest
 * second, so the shown second changes at every .500 of the realtime clock. */
#ifndef PAVOK_BENCH_PEER_CLOCK_H
#define PAVOK_BENCH_PEER_CLOCK_H

#include <time.h>

#define PEER_HALF_SECOND_NS 500000000L

/* The date ("mm-dd-yyyy") and time ("hh:mm:ss") shown now. */
static inline void PeerShownClock(char date[16], char clock[16]) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  time_t shown = now.tv_sec + (now.tv_nsec >= PEER_HALF_SECOND_NS ? 1 : 0);
  struct tm local;
  localtime_r(&shown, &local);
  strftime(date, 16, "%m-%d-%Y", &local);
  strftime(clock, 16, "%H:%M:%S", &local);
}

/* The time until the shown second next changes. */
static inline struct timespec PeerTimeToNextChange(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  long left =
      now.tv_nsec < PEER_HALF_SECOND_NS ? PEER_HALF_SECOND_NS - now.tv_nsec : 3 * PEER_HALF_SECOND_NS - now.tv_nsec;
  struct timespec out = {left / 1000000000L, left % 1000000000L};
  return out;
}

/* The same in whole milliseconds, rounded up so that a wait never ends before it. */
static inline int PeerMsToNextChange(void) {
  struct timespec left = PeerTimeToNextChange();
  return (int)(left.tv_sec * 1000 + (left.tv_nsec + 999999) / 1000000);
}

#endif

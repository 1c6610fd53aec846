/* SPDX-License-Identifier: MIT */
/* An ncurses program that draws the menu screen and clock and waits for input with a
 * 20 ms timeout, redrawing the clock at every wake, as such a program is commonly
 * written.
 *
 * Usage: pavok_peer_ncurses_20ms SCREEN-FILE   (Esc ends it) */
#include <curses.h>
#include <locale.h>
#include <stdio.h>

#include "peer_clock.h"
#include "peer_curses.h"
#include "peer_screen.h"

static void DrawClock(void) {
  char date[16], clock[16];
  PeerShownClock(date, clock);
  mvaddstr(PEER_CLOCK_ROW - 1, PEER_DATE_COL - 1, date);
  mvaddstr(PEER_CLOCK_ROW - 1, PEER_TIME_COL - 1, clock);
}

int main(int argc, char** argv) {
  static char rows[PEER_ROWS][PEER_ROW_BYTES];
  const int loaded = PeerLoadScreen(argc, argv, rows);
  if (loaded != 0) return loaded;
  PeerStartCurses(rows);
  timeout(20);
  for (;;) {
    DrawClock();
    if (!PeerTakeCursesKey()) break;
  }
  PeerEndCurses();
  return 0;
}

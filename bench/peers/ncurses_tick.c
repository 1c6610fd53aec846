/* SPDX-License-Identifier: MIT */
/* An ncurses program that draws the menu screen and clock and waits for input until
 * the shown second next changes, so that an idle screen wakes once a second.
 *
 * Usage: pavok_peer_ncurses_tick SCREEN-FILE   (Esc ends it) */
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>

#include "peer_clock.h"
#include "peer_curses.h"
#include "peer_screen.h"

static char shown_date[16], shown_clock[16];

static void DrawClockIfChanged(void) {
  char date[16], clock[16];
  PeerShownClock(date, clock);
  if (strcmp(date, shown_date) != 0) mvaddstr(PEER_CLOCK_ROW - 1, PEER_DATE_COL - 1, date);
  if (strcmp(clock, shown_clock) != 0) mvaddstr(PEER_CLOCK_ROW - 1, PEER_TIME_COL - 1, clock);
  strcpy(shown_date, date);
  strcpy(shown_clock, clock);
}

int main(int argc, char** argv) {
  static char rows[PEER_ROWS][PEER_ROW_BYTES];
  const int loaded = PeerLoadScreen(argc, argv, rows);
  if (loaded != 0) return loaded;
  PeerStartCurses(rows);
  for (;;) {
    DrawClockIfChanged();
    timeout(PeerMsToNextChange());
    if (!PeerTakeCursesKey()) break;
  }
  PeerEndCurses();
  return 0;
}

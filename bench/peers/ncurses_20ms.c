/* An ncurses program that draws the menu screen and clock and waits for input with a
 * 20 ms timeout, redrawing the clock at every wake, as such a program is commonly
 * written.
 *
 * Usage: pavok_peer_ncurses_20ms SCREEN-FILE   (Esc ends it) */
#include <curses.h>
#include <locale.h>
#include <stdio.h>

#include "peer_clock.h"
#include "peer_screen.h"

static void DrawClock(void) {
  char date[16], clock[16];
  PeerShownClock(date, clock);
  mvaddstr(PEER_CLOCK_ROW - 1, PEER_DATE_COL - 1, date);
  mvaddstr(PEER_CLOCK_ROW - 1, PEER_TIME_COL - 1, clock);
}

int main(int argc, char** argv) {
  static char rows[PEER_ROWS][PEER_ROW_BYTES];
  if (argc != 2) {
    fprintf(stderr, "usage: %s SCREEN-FILE\n", argv[0]);
    return 2;
  }
  if (PeerReadScreen(argv[1], rows) != 0) return 1;
  if (!setlocale(LC_ALL, "C.UTF-8")) setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, NULL);
  for (int row = 0; row < PEER_ROWS; ++row) mvaddstr(row, 0, rows[row]);
  refresh();
  /* ncurses asks for button reports only; any motion is asked for after them. */
  putp(PEER_MOUSE_ON);
  fflush(stdout);
  timeout(20);
  for (;;) {
    DrawClock();
    int key = getch();
    if (key == 27) break;
    if (key == KEY_MOUSE) {
      MEVENT event;
      getmouse(&event);
    }
  }
  putp(PEER_MOUSE_OFF);
  fflush(stdout);
  endwin();
  return 0;
}

/* SPDX-License-Identifier: MIT */
/* How both ncurses peers take the terminal and show the menu screen. */
#ifndef PAVOK_BENCH_PEER_CURSES_H
#define PAVOK_BENCH_PEER_CURSES_H

#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <term.h>

#include "peer_screen.h"

static inline void PeerStartCurses(char rows[PEER_ROWS][PEER_ROW_BYTES]) {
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
}

/* One key or mouse report (read and dropped); 0 for Esc, which ends the peer. */
static inline int PeerTakeCursesKey(void) {
  int key = getch();
  if (key == 27) return 0;
  if (key == KEY_MOUSE) {
    MEVENT event;
    getmouse(&event);
  }
  return 1;
}

static inline void PeerEndCurses(void) {
  putp(PEER_MOUSE_OFF);
  fflush(stdout);
  endwin();
}

#endif

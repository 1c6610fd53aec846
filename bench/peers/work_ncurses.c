/* SPDX-License-Identifier: MIT */
/* The workloads (workload.h) on ncurses: attributed strings into stdscr, refresh()
 * per frame, keys from getch(). Colour pairs for the PC's 16 on 8; the PC's 7 on 0
 * is the terminal's own colours.
 *
 * Usage: pavok_work_ncurses scroll|full|sparse|typing */
#include <curses.h>
#include <locale.h>
#include <stdio.h>

#include "workload.h"

/* PC colour n is the terminal's colour kAnsi[n & 7], bright for 8 to 15. */
static const short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

static short Pair(unsigned char attr) { return attr == WORK_NORMAL ? 0 : (short)(1 + attr); }

static void Put(int row, int col, const WorkCell* cells, int n) {
  char text[WORK_COLS + 1];
  for (int i = 0; i < n; ++i) text[i] = cells[i].ch;
  text[n] = '\0';
  attr_set(A_NORMAL, Pair(cells[0].attr), NULL);
  mvaddnstr(row, col, text, n);
}

static void Present(void) { refresh(); }

static int Key(void) {
  const int key = getch();
  return key == ERR ? -1 : key;
}

int main(int argc, char** argv) {
  const int kind = WorkKindOfArgs(argc, argv);
  if (kind < 0) return 2;
  if (!setlocale(LC_ALL, "C.UTF-8")) setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  curs_set(0);
  start_color();
  use_default_colors();
  for (int attr = 0; attr < 128; ++attr) {
    if (attr == WORK_NORMAL) continue;
    init_pair((short)(1 + attr), (short)(kAnsi[attr & 7] + (attr & 8)), kAnsi[(attr >> 4) & 7]);
  }
  const WorkLibrary lib = {Put, Present, Key};
  const int status = WorkRun(&lib, kind);
  endwin();
  return status;
}

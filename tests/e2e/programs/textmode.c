/* SPDX-License-Identifier: MIT */
/* A program of the end-to-end tests for the PC's text modes. It sets the mode its
 * arguments name (columns, rows), marks the first and last row and the last
 * column, and then takes keys:
 *   m  the next mode of 80x25, 80x43, 80x50, 40x25, marked the same way
 *   w  writes lines until the screen has scrolled
 *   q  ends
 * An argument that is no text mode ends it with status 2 before the console starts. */
#include <PAVOKEVT.h>
#include <PAVOKTRM.h>
#include <stdio.h>
#include <stdlib.h>

static void Mark(void) {
  int cols = 0, rows = 0;
  char text[64];
  PavokGetTextMode(&cols, &rows);
  PavokClearScreen();
  snprintf(text, sizeof text, "mode %dx%d", cols, rows);
  PavokWrite(text);
  snprintf(text, sizeof text, "last row %d", rows);
  PavokLocate(rows, 1);
  PavokWrite(text);
  PavokLocate(2, cols);
  PavokWrite("|");
}

int main(int argc, char** argv) {
  static const int kModes[4][2] = {{80, 25}, {80, 43}, {80, 50}, {40, 25}};
  int cols = argc > 2 ? atoi(argv[1]) : 80;
  int rows = argc > 2 ? atoi(argv[2]) : 25;
  int next = 0;
  if (PavokSetTextMode(cols, rows) != 0) return 2;
  if (PavokConsoleStart() < 0) return 1;
  Mark();
  for (;;) {
    char key[2];
    int n = PavokPollKey(key);
    if (n < 0) break;
    if (n == 0) {
      PavokWaitInput(-1);
      continue;
    }
    if (key[0] == 'q') break;
    if (key[0] == 'm') {
      next = (next + 1) % 4;
      if (PavokSetTextMode(kModes[next][0], kModes[next][1]) != 0) return 3;
      Mark();
    } else if (key[0] == 'w') {
      int line;
      PavokLocate(1, 1);
      for (line = 1; line <= 60; ++line) {
        char text[32];
        snprintf(text, sizeof text, "line %d", line);
        PavokWriteLine(text);
      }
    }
  }
  PavokConsoleEnd();
  return 0;
}

/* SPDX-License-Identifier: MIT */
/* A program of the end-to-end tests for the PC's text modes. It sets the mode its
 * arguments name (columns, rows), marks the first and last row and the last
 * column, resets the mouse driver and shows its pointer (PavokInt33), writes the
 * driver's position and buttons on row 3 as they change and its largest
 * coordinates (26h) on row 4, and takes keys:
 *   m  the next mode of 80x25, 80x43, 80x50, 40x25, marked the same way
 *   w  writes lines until the screen has scrolled
 *   q  ends
 * An argument that is no text mode ends it with status 2 before the console starts. */
#include <PAVOKI33.h>
#include <PAVOKTRM.h>
#include <stdio.h>
#include <stdlib.h>

static int shown_x = -1, shown_y = -1, shown_buttons = -1;

static void Int33(uint16_t ax, PavokRegs* r) {
  r->x.ax = ax;
  PavokInt33(r);
}

/* The driver as a PC program starts it after a mode set: reset, pointer shown. */
static void StartMouse(void) {
  PavokRegs r = {0};
  char text[64];
  Int33(0x00, &r);
  Int33(0x01, &r);
  Int33(0x26, &r);
  snprintf(text, sizeof text, "max %u,%u", r.x.cx, r.x.dx);
  PavokLocate(4, 1);
  PavokWrite(text);
  shown_x = shown_y = shown_buttons = -1;
}

static void ShowMouse(void) {
  PavokRegs r = {0};
  char text[64];
  Int33(0x03, &r);
  if (r.x.cx == shown_x && r.x.dx == shown_y && r.x.bx == shown_buttons) return;
  shown_x = r.x.cx;
  shown_y = r.x.dx;
  shown_buttons = r.x.bx;
  snprintf(text, sizeof text, "mouse %u,%u buttons %u   ", r.x.cx, r.x.dx, r.x.bx);
  PavokLocate(3, 1);
  PavokWrite(text);
}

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
  StartMouse();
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
    int n;
    ShowMouse();
    n = PavokPollKey(key);
    if (n < 0) break;
    if (n == 0) continue;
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

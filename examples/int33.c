/* SPDX-License-Identifier: MIT */
/* int33: the mouse as a PC program drove it, through the driver's registers only
 * (PavokInt33): reset, show, handlers for Shift+ and Alt+clicks, the press and
 * release counts, the motion counters, and a saved state. (xterm keeps Shift+ and
 * Ctrl+clicks for itself; Alt+clicks reach the program there.) Keys: w limits the pointer to
 * the left half, s saves the driver's state, r restores it, q ends. */
#include <PAVOKI33.h>
#include <PAVOKTRM.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Set by the handlers, which run at the library's poll points: [0] Shift, [1] Alt. */
static int clicks[2] = {0, 0};
static int click_row[2] = {0, 0}, click_col[2] = {0, 0};
/* The buffer of the saved state, as big as 15h says; kept for the program's life,
 * as a PC program kept it, so an end inside the library leaves nothing lost. */
static unsigned char* state = NULL;
static int state_size = 0;

static void Note(int which, const PavokRegs* r) {
  ++clicks[which];
  click_row[which] = r->x.dx / 8 + 1;
  click_col[which] = r->x.cx / 8 + 1;
}
static void OnShiftPress(PavokRegs* r) { Note(0, r); }
static void OnAltPress(PavokRegs* r) { Note(1, r); }

static void Mouse(PavokRegs* r, unsigned ax) {
  r->x.ax = (uint16_t)ax;
  PavokInt33(r);
}

/* Writes a row only when it changed: a loop that draws nothing lets the polls wait. */
static void Show(int row, const char* text) {
  static char shown[10][81];
  char line[81];
  snprintf(line, sizeof line, "%-79.79s", text); /* a row, cut at column 79 */
  if (strcmp(shown[row], line) == 0) return;
  memcpy(shown[row], line, sizeof line);
  PavokLocate(row, 1);
  PavokWrite(line);
}

int main(void) {
  PavokRegs r;
  char key[2];
  char line[96];
  long presses[2] = {0, 0}, releases[2] = {0, 0};
  int press_row[2] = {0, 0}, press_col[2] = {0, 0};
  long across = 0, down = 0;
  const char* note = "";

  if (PavokConsoleStart() < 0) {
    fprintf(stderr, "int33: cannot set up the terminal\n");
    return 1;
  }
  PavokClearScreen();
  memset(&r, 0, sizeof r);
  Mouse(&r, 0x00); /* reset */
  if (r.x.ax != 0xFFFF) {
    PavokWriteLine("No mouse driver.");
    PavokConsoleEnd();
    return 0;
  }
  Mouse(&r, 0x24); /* version */
  snprintf(line, sizeof line, "Mouse driver %d.%02X; click, Shift+ or Alt+click, move. w s r q", r.h.bh, r.h.bl);
  Show(1, line);
  Mouse(&r, 0x01); /* show the pointer */
  memset(&r, 0, sizeof r);
  r.x.cx = PAVOK_INT33_SHIFT | PAVOK_INT33_LEFT_DOWN | PAVOK_INT33_RIGHT_DOWN;
  r.handler = OnShiftPress;
  Mouse(&r, 0x18);
  r.x.cx = PAVOK_INT33_ALT | PAVOK_INT33_LEFT_DOWN | PAVOK_INT33_RIGHT_DOWN;
  r.handler = OnAltPress;
  Mouse(&r, 0x18);
  Mouse(&r, 0x15); /* the state's size */
  state_size = r.x.bx;
  state = malloc((size_t)state_size);

  for (;;) {
    int b;
    if (PavokPollKey(key) != 0) {
      if (key[0] == 'q') break;
      memset(&r, 0, sizeof r);
      if (key[0] == 'w') {
        r.x.cx = 0;
        r.x.dx = 319;
        Mouse(&r, 0x07);
        note = "limited to the left half";
      } else if (key[0] == 's' && state) {
        r.x.bx = (uint16_t)state_size;
        r.buffer = state;
        Mouse(&r, 0x16);
        note = r.x.ax == 0xFFFF ? "not saved" : "state saved";
      } else if (key[0] == 'r' && state) {
        r.x.bx = (uint16_t)state_size;
        r.buffer = state;
        Mouse(&r, 0x17);
        note = r.x.ax == 0xFFFF ? "nothing to restore" : "state restored";
      }
    }
    /* Each row is written right after its read: the next poll shows it at once. */
    for (b = 0; b < 2; ++b) {
      memset(&r, 0, sizeof r);
      r.x.bx = (uint16_t)b;
      Mouse(&r, 0x05); /* presses since the last call */
      if (r.x.bx != 0) {
        presses[b] += r.x.bx;
        press_row[b] = r.x.dx / 8 + 1;
        press_col[b] = r.x.cx / 8 + 1;
      }
      r.x.bx = (uint16_t)b;
      Mouse(&r, 0x06); /* releases since the last call */
      releases[b] += r.x.bx;
      snprintf(line, sizeof line, "%s: %ld presses, %ld releases, last at %d,%d", b == 0 ? "Left" : "Right", presses[b],
               releases[b], press_row[b], press_col[b]);
      Show(4 + b, line);
    }
    snprintf(line, sizeof line, "Shift+clicks: %d, last at %d,%d; Alt+clicks: %d, last at %d,%d", clicks[0],
             click_row[0], click_col[0], clicks[1], click_row[1], click_col[1]);
    Show(7, line);
    Mouse(&r, 0x0B); /* mickeys since the last call */
    across += (int16_t)r.x.cx;
    down += (int16_t)r.x.dx;
    snprintf(line, sizeof line, "Mickeys: %ld across, %ld down", across, down);
    Show(6, line);
    Mouse(&r, 0x03);
    snprintf(line, sizeof line, "Pointer at %d,%d, buttons %d", r.x.dx / 8 + 1, r.x.cx / 8 + 1, r.h.bl);
    Show(3, line);
    Mouse(&r, 0x31);
    snprintf(line, sizeof line, "Limits: x %d-%d, y %d-%d; %s", r.x.ax, r.x.cx, r.x.bx, r.x.dx, note);
    Show(8, line);
  }
  free(state);
  state = NULL;
  memset(&r, 0, sizeof r);
  Mouse(&r, 0x02); /* hide */
  PavokConsoleEnd();
  return 0;
}

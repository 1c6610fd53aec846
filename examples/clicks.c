/* SPDX-License-Identifier: MIT */
/* clicks: shows the mouse pointer and reports each click's cells until a key. */
/* The README shows this file word for word, its comments aligned by hand, so
 * clang-format leaves it as it is. */
/* clang-format off */
#include <PAVOKCOM.h>
#include <PAVOKTRM.h>
#include <stdio.h>

int main(void) {
  int16_t ck, buttons, mk, prow, pcol, rrow = 0, rcol = 0;
  char key[2];
  char line[64];

  if (PavokConsoleStart() < 0) {    /* terminal, console and mouse driver */
    fprintf(stderr, "clicks: cannot set up the terminal\n");
    return 1;
  }
  PavokClearScreen();
  PavokInt(&ck, &buttons);
  if (ck != -1) {
    PavokWriteLine("No mouse here.");
    PavokConsoleEnd();
    return 0;
  }
  PavokWriteLine("Click anywhere; any key ends.");
  PavokSet(1);                      /* show the mouse cursor */
  while (PavokPollKey(key) == 0) {
    PavokKey(&mk, &prow, &pcol, &rrow, &rcol);
    if (mk != 0) {
      snprintf(line, sizeof line, "pressed at %d,%d released at %d,%d  ", prow, pcol, rrow, rcol);
      PavokLocate(3, 1);
      PavokWrite(line);
    }
  }
  PavokSet(0);
  PavokConsoleEnd();                /* the terminal is given back */
  return 0;
}

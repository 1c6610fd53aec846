/* SPDX-License-Identifier: MIT */
/* A program that writes what the console and the mouse driver answer, and the key
 * it gets. On a terminal or a pipe it answers otherwise than under the kit. */
#include <PAVOKCOM.h>
#include <PAVOKTRM.h>
#include <stdio.h>

int program_main(void) {
  int16_t ck = 0, buttons = 0;
  char key[2];
  char line[64];
  const int started = PavokConsoleStart();
  PavokInt(&ck, &buttons);
  snprintf(line, sizeof line, "console %d mouse %d", started, ck);
  PavokWriteLine(line);
  while (PavokPollKey(key) == 0) {
  }
  snprintf(line, sizeof line, "key %c", key[0]);
  PavokWriteLine(line);
  PavokConsoleEnd();
  return 0;
}

/* SPDX-License-Identifier: MIT */
/* The workloads (workload.h) on Pavok's public routines: PavokLocate, PavokSetColours
 * and PavokWrite into the screen, PavokFlush per frame, keys from PavokPollKey.
 *
 * Usage: pavok_work_pavok scroll|full|sparse|typing */
#include <PAVOKTRM.h>
#include <stdio.h>

#include "workload.h"

static void Put(int row, int col, const WorkCell* cells, int n) {
  char text[WORK_COLS + 1];
  for (int i = 0; i < n; ++i) text[i] = cells[i].ch;
  text[n] = '\0';
  PavokSetColours(cells[0].attr & 0x0F, cells[0].attr >> 4);
  PavokLocate(row + 1, col + 1);
  PavokWrite(text);
}

static void Present(void) { PavokFlush(); }

static int Key(void) {
  char key[2];
  for (;;) {
    const int n = PavokPollKey(key);
    if (n < 0) return -1;
    if (n == 1) return (unsigned char)key[0];
  }
}

int main(int argc, char** argv) {
  const int kind = WorkKindOfArgs(argc, argv);
  if (kind < 0) return 2;
  if (PavokConsoleStart() != 1) return 1;
  const WorkLibrary lib = {Put, Present, Key};
  const int status = WorkRun(&lib, kind);
  PavokConsoleEnd();
  return status;
}

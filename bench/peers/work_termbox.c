/* SPDX-License-Identifier: MIT */
/* The workloads (workload.h) on termbox: cells changed in its back buffer,
 * tb_present per frame, keys from tb_poll_event. termbox's output mode of 8 colours
 * gives the PC's bright foregrounds as bold; the PC's 7 on 0 is the terminal's own
 * colours.
 *
 * Usage: pavok_work_termbox scroll|full|sparse|typing */
#include <locale.h>
#include <stdio.h>
#include <termbox.h>

#include "workload.h"

/* PC colour n is termbox's TB_BLACK + kAnsi[n & 7]. */
static const uint16_t kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

static void Put(int row, int col, const WorkCell* cells, int n) {
  const unsigned attr = cells[0].attr;
  uint16_t fg = TB_DEFAULT, bg = TB_DEFAULT;
  if (attr != WORK_NORMAL) {
    fg = (uint16_t)((TB_BLACK + kAnsi[attr & 7]) | ((attr & 8) ? TB_BOLD : 0));
    bg = (uint16_t)(TB_BLACK + kAnsi[(attr >> 4) & 7]);
  }
  for (int i = 0; i < n; ++i) tb_change_cell(col + i, row, (uint32_t)(unsigned char)cells[i].ch, fg, bg);
}

static void Present(void) { tb_present(); }

static int Key(void) {
  struct tb_event event;
  for (;;) {
    const int got = tb_poll_event(&event);
    if (got < 0) return -1;
    if (got == TB_EVENT_KEY && event.ch != 0) return (int)event.ch;
    if (got == TB_EVENT_KEY && event.key == TB_KEY_SPACE) return ' ';
  }
}

int main(int argc, char** argv) {
  const int kind = WorkKindOfArgs(argc, argv);
  if (kind < 0) return 2;
  if (!setlocale(LC_ALL, "C.UTF-8")) setlocale(LC_ALL, "");
  const int error = tb_init();
  if (error < 0) {
    fprintf(stderr, "tb_init failed: %d\n", error);
    return 1;
  }
  const WorkLibrary lib = {Put, Present, Key};
  const int status = WorkRun(&lib, kind);
  tb_shutdown();
  return status;
}

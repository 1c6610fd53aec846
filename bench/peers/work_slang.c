/* SPDX-License-Identifier: MIT */
/* The workloads (workload.h) on S-Lang: SLsmg writes in colour objects, one per PC
 * colour pair (the PC's 7 on 0 is the terminal's own colours), SLsmg_refresh per
 * frame, keys from SLang_getkey.
 *
 * Usage: pavok_work_slang scroll|full|sparse|typing */
#define ENABLE_SLFUTURE_CONST
#include <locale.h>
#include <slang.h>
#include <stdio.h>

#include "workload.h"

/* S-Lang's names of the PC's colours, in the PC's order. */
static const char* const kNames[16] = {
    "black", "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "lightgray",
    "gray",  "brightblue", "brightgreen", "brightcyan", "brightred", "brightmagenta", "yellow", "white"};

static void Put(int row, int col, const WorkCell* cells, int n) {
  char text[WORK_COLS + 1];
  for (int i = 0; i < n; ++i) text[i] = cells[i].ch;
  SLsmg_gotorc(row, col);
  SLsmg_set_color(cells[0].attr == WORK_NORMAL ? 0 : 1 + cells[0].attr);
  SLsmg_write_nchars(text, (SLstrlen_Type)n);
}

static void Present(void) { SLsmg_refresh(); }

static int Key(void) {
  const unsigned int key = SLang_getkey();
  return key == SLANG_GETKEY_ERROR ? -1 : (int)key;
}

int main(int argc, char** argv) {
  const int kind = WorkKindOfArgs(argc, argv);
  if (kind < 0) return 2;
  if (!setlocale(LC_ALL, "C.UTF-8")) setlocale(LC_ALL, "");
  SLutf8_enable(-1);
  SLtt_get_terminfo();
  SLtt_Use_Ansi_Colors = 1;
  if (SLang_init_tty(-1, 0, 0) == -1 || SLsmg_init_smg() == -1) {
    fprintf(stderr, "S-Lang could not take the terminal\n");
    return 1;
  }
  SLtt_set_cursor_visibility(0);
  for (int attr = 0; attr < 128; ++attr)
    if (attr != WORK_NORMAL) SLtt_set_color(1 + attr, NULL, kNames[attr & 15], kNames[(attr >> 4) & 7]);
  const WorkLibrary lib = {Put, Present, Key};
  const int status = WorkRun(&lib, kind);
  SLtt_set_cursor_visibility(1);
  SLsmg_reset_smg();
  SLang_reset_tty();
  return status;
}

/* SPDX-License-Identifier: MIT */
/* An S-Lang program that draws the menu screen and clock with SLsmg and waits for
 * input until the shown second next changes, refreshing only when the clock changed.
 *
 * Usage: pavok_peer_slang SCREEN-FILE   (Esc ends it) */
#define ENABLE_SLFUTURE_CONST
#include <locale.h>
#include <slang.h>
#include <stdio.h>
#include <string.h>

#include "peer_clock.h"
#include "peer_screen.h"

static char shown_date[16], shown_clock[16];

/* 1 when the clock changed and was drawn. */
static int DrawClockIfChanged(void) {
  char date[16], clock[16];
  PeerShownClock(date, clock);
  if (strcmp(date, shown_date) == 0 && strcmp(clock, shown_clock) == 0) return 0;
  SLsmg_gotorc(PEER_CLOCK_ROW - 1, PEER_DATE_COL - 1);
  SLsmg_write_string(date);
  SLsmg_gotorc(PEER_CLOCK_ROW - 1, PEER_TIME_COL - 1);
  SLsmg_write_string(clock);
  strcpy(shown_date, date);
  strcpy(shown_clock, clock);
  return 1;
}

/* Takes one key or report from the input; 1 for a lone Esc. A sequence (a mouse
 * report) is read to its final byte and ignored. */
static int TakeInput(void) {
  if (SLang_getkey() != 27) return 0;
  if (SLang_input_pending(0) <= 0) return 1;
  unsigned int c = SLang_getkey();
  if (c != '[') return 0;
  while ((c = SLang_getkey()) != SLANG_GETKEY_ERROR && !(c >= 0x40 && c <= 0x7E)) {
  }
  return 0;
}

int main(int argc, char** argv) {
  static char rows[PEER_ROWS][PEER_ROW_BYTES];
  const int loaded = PeerLoadScreen(argc, argv, rows);
  if (loaded != 0) return loaded;
  if (!setlocale(LC_ALL, "C.UTF-8")) setlocale(LC_ALL, "");
  SLutf8_enable(-1);
  SLtt_get_terminfo();
  if (SLang_init_tty(-1, 0, 0) == -1 || SLsmg_init_smg() == -1) {
    fprintf(stderr, "S-Lang could not take the terminal\n");
    return 1;
  }
  SLtt_set_cursor_visibility(0);
  SLtt_write_string(PEER_MOUSE_ON);
  for (int row = 0; row < PEER_ROWS; ++row) {
    SLsmg_gotorc(row, 0);
    SLsmg_write_string(rows[row]);
  }
  DrawClockIfChanged();
  SLsmg_refresh();
  for (;;) {
    /* A negative wait is in milliseconds. */
    if (SLang_input_pending(-PeerMsToNextChange()) > 0 && TakeInput()) break;
    if (DrawClockIfChanged()) SLsmg_refresh();
  }
  SLtt_write_string(PEER_MOUSE_OFF);
  SLtt_set_cursor_visibility(1);
  SLsmg_reset_smg();
  SLang_reset_tty();
  return 0;
}

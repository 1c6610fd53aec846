/* SPDX-License-Identifier: MIT */
/* A termbox program that draws the menu screen and clock and waits for events until
 * the shown second next changes, presenting only when the clock changed.
 *
 * Usage: pavok_peer_termbox SCREEN-FILE   (q ends it: termbox 1.1 takes a mouse
 * report cut between two of its reads for Esc) */
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <termbox.h>
#include <unistd.h>

#include "peer_clock.h"
#include "peer_screen.h"

static void PutText(int col, int row, const char* text) {
  while (*text) {
    uint32_t ch;
    text += tb_utf8_char_to_unicode(&ch, text);
    tb_change_cell(col++, row, ch, TB_DEFAULT, TB_DEFAULT);
  }
}

static char shown_date[16], shown_clock[16];

/* 1 when the clock changed and was drawn. */
static int DrawClockIfChanged(void) {
  char date[16], clock[16];
  PeerShownClock(date, clock);
  if (strcmp(date, shown_date) == 0 && strcmp(clock, shown_clock) == 0) return 0;
  PutText(PEER_DATE_COL - 1, PEER_CLOCK_ROW - 1, date);
  PutText(PEER_TIME_COL - 1, PEER_CLOCK_ROW - 1, clock);
  strcpy(shown_date, date);
  strcpy(shown_clock, clock);
  return 1;
}

int main(int argc, char** argv) {
  static char rows[PEER_ROWS][PEER_ROW_BYTES];
  const int loaded = PeerLoadScreen(argc, argv, rows);
  if (loaded != 0) return loaded;
  if (!setlocale(LC_ALL, "C.UTF-8")) setlocale(LC_ALL, "");
  int error = tb_init();
  if (error < 0) {
    fprintf(stderr, "tb_init failed: %d\n", error);
    return 1;
  }
  tb_select_input_mode(TB_INPUT_ESC | TB_INPUT_MOUSE);
  /* termbox asks for button and drag reports only; any motion is asked for after. */
  if (write(STDOUT_FILENO, PEER_MOUSE_ON, strlen(PEER_MOUSE_ON)) < 0) return 1;
  for (int row = 0; row < PEER_ROWS; ++row) PutText(0, row, rows[row]);
  DrawClockIfChanged();
  tb_present();
  for (;;) {
    struct tb_event event;
    int got = tb_peek_event(&event, PeerMsToNextChange());
    if (got < 0) break;
    if (got == TB_EVENT_KEY && event.ch == 'q') break;
    if (DrawClockIfChanged()) tb_present();
  }
  if (write(STDOUT_FILENO, PEER_MOUSE_OFF, strlen(PEER_MOUSE_OFF)) < 0) return 1;
  tb_shutdown();
  return 0;
}

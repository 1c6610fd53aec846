/* SPDX-License-Identifier: MIT */
/* What every peer shows and asks of the terminal: the menu screen read from a file
 * (25 lines of UTF-8 text, as pavokdem shows them), the clock's cells on it, and
 * SGR any-motion mouse reporting. */
#ifndef PAVOK_BENCH_PEER_SCREEN_H
#define PAVOK_BENCH_PEER_SCREEN_H

#include <stdio.h>
#include <string.h>

#define PEER_ROWS 25
#define PEER_ROW_BYTES 1024
/* The clock line is row 2 (from 1): the date at column 2, the time at column 72. */
#define PEER_CLOCK_ROW 2
#define PEER_DATE_COL 2
#define PEER_TIME_COL 72
#define PEER_MOUSE_ON "\x1b[?1003h\x1b[?1006h"
#define PEER_MOUSE_OFF "\x1b[?1006l\x1b[?1003l"

/* 0 when the screen was read; a message on stderr otherwise. */
static inline int PeerReadScreen(const char* path, char rows[PEER_ROWS][PEER_ROW_BYTES]) {
  FILE* f = fopen(path, "r");
  if (!f) {
    perror(path);
    return -1;
  }
  for (int row = 0; row < PEER_ROWS; ++row) {
    if (!fgets(rows[row], PEER_ROW_BYTES, f)) rows[row][0] = '\0';
    rows[row][strcspn(rows[row], "\n")] = '\0';
  }
  fclose(f);
  return 0;
}

/* The peer's one argument, the screen file, read: 0, or the exit status to end with
 * (2 for a wrong command line, 1 when the file cannot be read). */
static inline int PeerLoadScreen(int argc, char** argv, char rows[PEER_ROWS][PEER_ROW_BYTES]) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s SCREEN-FILE\n", argv[0]);
    return 2;
  }
  return PeerReadScreen(argv[1], rows) != 0 ? 1 : 0;
}

#endif

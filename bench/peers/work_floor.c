/* SPDX-License-Identifier: MIT */
/* The floor of the workloads (workload.h): raw termios, a copy of what the terminal
 * shows, and per frame the cheapest bytes this program finds from that to the new
 * frame: a scroll of the whole screen where the rows moved up (line feeds on the
 * last row), the shortest move to each changed cell (none, carriage return, line
 * feeds, relative moves, rewriting a few cells, or an absolute move), colours
 * changed only as far as they differ, and an erase to the end of the row where its
 * changed tail is blank in the pen's background. The pen and the cursor are kept
 * from one frame to the next.
 *
 * Usage: pavok_work_floor scroll|full|sparse|typing */
#define _DEFAULT_SOURCE /* cfmakeraw */
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "workload.h"

static WorkScreen shown, wanted;
static char out[1 << 16];
static size_t out_len;
/* The pen as SGR numbers (39 and 49: the terminal's own colours). */
static int pen_fg = 39, pen_bg = 49;
/* The cursor, from 0; past the last column after a write there (the terminal waits
 * to wrap: only a carriage return or an absolute move is sure). */
static int at_row = 0, at_col = 0;

static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

static int FgOf(unsigned attr) {
  if (attr == WORK_NORMAL) return 39;
  return ((attr & 8) ? 90 : 30) + kAnsi[attr & 7];
}
static int BgOf(unsigned attr) { return attr == WORK_NORMAL ? 49 : 40 + kAnsi[(attr >> 4) & 7]; }

static void Emit(const char* bytes, size_t n) {
  if (out_len + n > sizeof out) {
    if (write(STDOUT_FILENO, out, out_len) < 0) return;
    out_len = 0;
  }
  memcpy(out + out_len, bytes, n);
  out_len += n;
}
static void EmitText(const char* text) { Emit(text, strlen(text)); }

static void Flush(void) {
  size_t done = 0;
  while (done < out_len) {
    ssize_t n = write(STDOUT_FILENO, out + done, out_len - done);
    if (n <= 0) break;
    done += (size_t)n;
  }
  out_len = 0;
}

static int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }
/* CSI n X, n left out when 1. */
static int RelCost(int n) { return 3 + (n > 1 ? Digits(n) : 0); }
static int CupCost(int row, int col) {
  if (row == 0 && col == 0) return 3;
  return 4 + Digits(row + 1) + (col > 0 ? 1 + Digits(col + 1) : 0);
}

/* The cells from `from` up to `to` on the row may be written again as they are
 * shown, in the pen: then rewriting is a move of a byte per cell. */
static int Rewritable(int row, int from, int to) {
  for (int c = from; c < to; ++c) {
    const WorkCell cell = shown[row][c];
    if (cell.ch != wanted[row][c].ch || cell.attr != wanted[row][c].attr) return 0;
    if (FgOf(cell.attr) != pen_fg || BgOf(cell.attr) != pen_bg) return 0;
  }
  return 1;
}

/* The cheapest way along a row from column `from` to `to`, starting at cost `base`. */
static int Along(int row, int from, int to, int* how) {
  if (to == from) {
    *how = 0;
    return 0;
  }
  if (to > from) {
    const int rewrite = Rewritable(row, from, to) ? to - from : 1 << 20;
    const int forward = RelCost(to - from);
    *how = rewrite <= forward ? 1 : 2;
    return rewrite <= forward ? rewrite : forward;
  }
  const int back = from - to; /* backspaces, or CSI n D */
  *how = back <= RelCost(back) ? 3 : 4;
  return back <= RelCost(back) ? back : RelCost(back);
}

static void DoAlong(int row, int from, int to, int how) {
  char seq[16];
  switch (how) {
    case 1:
      for (int c = from; c < to; ++c) Emit(&shown[row][c].ch, 1);
      break;
    case 2:
      if (to - from == 1) EmitText("\x1b[C");
      else {
        snprintf(seq, sizeof seq, "\x1b[%dC", to - from);
        EmitText(seq);
      }
      break;
    case 3:
      for (int c = to; c < from; ++c) Emit("\b", 1);
      break;
    case 4:
      if (from - to == 1) EmitText("\x1b[D");
      else {
        snprintf(seq, sizeof seq, "\x1b[%dD", from - to);
        EmitText(seq);
      }
      break;
  }
}

/* Moves the cursor to (row, col) the cheapest way. */
static void MoveTo(int row, int col) {
  if (row == at_row && col == at_col) return;
  char seq[32];
  const int wrap_pending = at_col >= WORK_COLS;
  int best = CupCost(row, col), how = 0, plan = 0; /* plan 0: absolute */
  int h;
  /* Down by line feeds (the column kept), then along. */
  if (row >= at_row && !wrap_pending) {
    const int cost = (row - at_row) + Along(row, at_col, col, &h);
    if (cost < best) best = cost, how = h, plan = 1;
  }
  /* Carriage return, line feeds, then along from the first column. */
  if (row >= at_row) {
    const int cost = 1 + (row - at_row) + Along(row, 0, col, &h);
    if (cost < best) best = cost, how = h, plan = 2;
  }
  /* Up, then along. */
  if (row < at_row && !wrap_pending) {
    const int cost = RelCost(at_row - row) + Along(row, at_col, col, &h);
    if (cost < best) best = cost, how = h, plan = 3;
  }
  switch (plan) {
    case 0:
      if (row == 0 && col == 0) snprintf(seq, sizeof seq, "\x1b[H");
      else if (col == 0) snprintf(seq, sizeof seq, "\x1b[%dH", row + 1);
      else snprintf(seq, sizeof seq, "\x1b[%d;%dH", row + 1, col + 1);
      EmitText(seq);
      break;
    case 1:
      for (int r = at_row; r < row; ++r) Emit("\n", 1);
      DoAlong(row, at_col, col, how);
      break;
    case 2:
      Emit("\r", 1);
      for (int r = at_row; r < row; ++r) Emit("\n", 1);
      DoAlong(row, 0, col, how);
      break;
    case 3:
      if (at_row - row == 1) EmitText("\x1b[A");
      else {
        snprintf(seq, sizeof seq, "\x1b[%dA", at_row - row);
        EmitText(seq);
      }
      DoAlong(row, at_col, col, how);
      break;
  }
  at_row = row;
  at_col = col;
}

/* Appends the decimal digits of n (0 to 999). */
static size_t PutNumber(char* at, int n) {
  size_t len = 0;
  if (n >= 100) at[len++] = (char)('0' + n / 100);
  if (n >= 10) at[len++] = (char)('0' + n / 10 % 10);
  at[len++] = (char)('0' + n % 10);
  return len;
}

static void SetPen(int fg, int bg) {
  if (fg == pen_fg && bg == pen_bg) return;
  char seq[16] = "\x1b[";
  size_t len = 2;
  if (fg != 39 || bg != 49) {
    if (fg != pen_fg) len += PutNumber(seq + len, fg);
    if (fg != pen_fg && bg != pen_bg) seq[len++] = ';';
    if (bg != pen_bg) len += PutNumber(seq + len, bg);
  }
  seq[len++] = 'm';
  Emit(seq, len);
  pen_fg = fg;
  pen_bg = bg;
}

static int Same(WorkCell a, WorkCell b) { return a.ch == b.ch && a.attr == b.attr; }

/* Lines that moved up by `n` rows: how many rows would then stand as wanted; only
 * counted where the top row is among them. */
static int RowsMatching(int n) {
  if (n > 0 && memcmp(shown[n], wanted[0], sizeof wanted[0]) != 0) return 0;
  int matching = 0;
  for (int r = 0; r + n < WORK_ROWS; ++r)
    if (memcmp(shown[r + n], wanted[r], sizeof wanted[r]) == 0) ++matching;
  return matching;
}

/* Scrolls the whole screen up `n` rows: line feeds on the last row; the new rows
 * come in blank in the pen's background, here the terminal's own. */
static void ScrollUp(int n) {
  SetPen(39, 49);
  MoveTo(WORK_ROWS - 1, at_col < WORK_COLS ? at_col : 0);
  for (int i = 0; i < n; ++i) Emit("\n", 1);
  memmove(shown[0], shown[n], sizeof shown[0] * (size_t)(WORK_ROWS - n));
  for (int r = WORK_ROWS - n; r < WORK_ROWS; ++r)
    for (int c = 0; c < WORK_COLS; ++c) shown[r][c] = WorkCellOf(' ', WORK_NORMAL);
}

static void PresentRow(int r) {
  if (memcmp(shown[r], wanted[r], sizeof wanted[r]) == 0) return;
  /* The blank tail of the wanted row, all in one background. */
  int tail = WORK_COLS;
  while (tail > 0 && wanted[r][tail - 1].ch == ' ' &&
         BgOf(wanted[r][tail - 1].attr) == BgOf(wanted[r][WORK_COLS - 1].attr))
    --tail;
  int changed_in_tail = 0, first_in_tail = -1;
  for (int c = tail; c < WORK_COLS; ++c)
    if (!Same(shown[r][c], wanted[r][c]) && ++changed_in_tail == 1) first_in_tail = c;
  const int erase = changed_in_tail > 3;
  const int end = erase ? tail : WORK_COLS;
  for (int c = 0; c < end; ++c) {
    if (Same(shown[r][c], wanted[r][c])) continue;
    MoveTo(r, c);
    SetPen(FgOf(wanted[r][c].attr), BgOf(wanted[r][c].attr));
    Emit(&wanted[r][c].ch, 1);
    shown[r][c] = wanted[r][c];
    at_col = c + 1;
  }
  if (erase) {
    MoveTo(r, first_in_tail);
    SetPen(FgOf(wanted[r][WORK_COLS - 1].attr), BgOf(wanted[r][WORK_COLS - 1].attr));
    EmitText("\x1b[K");
    for (int c = first_in_tail; c < WORK_COLS; ++c) shown[r][c] = wanted[r][c];
  }
}

static void Present(void) {
  int best = 0, best_rows = RowsMatching(0);
  for (int n = 1; n < WORK_ROWS; ++n) {
    const int rows = RowsMatching(n);
    if (rows > best_rows) best = n, best_rows = rows;
  }
  if (best > 0) ScrollUp(best);
  for (int r = 0; r < WORK_ROWS; ++r) PresentRow(r);
  Flush();
}

static void Put(int row, int col, const WorkCell* cells, int n) {
  memcpy(&wanted[row][col], cells, sizeof *cells * (size_t)n);
}

static int Key(void) {
  unsigned char c;
  return read(STDIN_FILENO, &c, 1) == 1 ? c : -1;
}

int main(int argc, char** argv) {
  const int kind = WorkKindOfArgs(argc, argv);
  if (kind < 0) return 2;
  struct termios saved, raw;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    perror("tcgetattr");
    return 1;
  }
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  WorkBlank(shown, WORK_NORMAL);
  WorkBlank(wanted, WORK_NORMAL);
  EmitText("\x1b[?25l\x1b[m\x1b[H\x1b[2J");
  const WorkLibrary lib = {Put, Present, Key};
  const int status = WorkRun(&lib, kind);
  EmitText("\x1b[m\x1b[?25h\x1b[25;1H\r\n");
  Flush();
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return status;
}

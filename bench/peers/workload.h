/* SPDX-License-Identifier: MIT */
/* The applications' workloads of the benchmark: what an 80x25 program draws, step
 * by step, the same for every library (the same seeds), and the loop that runs it
 * over a library's few calls. Steps: A scroll, a log's 25-line window one line
 * further per frame; B full change, every cell new per frame, colours per cell; C
 * sparse, 10 random cells per frame; D typing, each key echoed into an editor row.
 *
 * A program draws step 0 and waits for a key: 'g' runs every frame of A, B or C at
 * once, each brought to the terminal before the next is drawn; in D each key is
 * echoed as it comes. '~' ends it. Colours are the PC's (fg | bg << 4). */
#ifndef PAVOK_BENCH_WORKLOAD_H
#define PAVOK_BENCH_WORKLOAD_H

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define WORK_ROWS 25
#define WORK_COLS 80
#define WORK_NORMAL 0x07 /* 7 on 0: the terminal's own colours */
#define WORK_EDITOR 0x1F /* bright white on blue */
#define WORK_SPARSE_CELLS 10
#define WORK_START 'g'
#define WORK_END '~'

typedef struct {
  char ch; /* printable ASCII */
  unsigned char attr;
} WorkCell;

typedef WorkCell WorkScreen[WORK_ROWS][WORK_COLS];

static inline WorkCell WorkCellOf(char ch, unsigned attr) {
  WorkCell cell;
  cell.ch = ch;
  cell.attr = (unsigned char)attr;
  return cell;
}

enum WorkKind { WORK_SCROLL, WORK_FULL, WORK_SPARSE, WORK_TYPING, WORK_KINDS };

static const char* const kWorkNames[WORK_KINDS] = {"scroll", "full", "sparse", "typing"};
/* Frames after the first, or keys. */
static const int kWorkSteps[WORK_KINDS] = {500, 120, 1000, 300};

/* The kind a program's one argument names; otherwise -1, with its usage said. */
static inline int WorkKindOfArgs(int argc, char** argv) {
  if (argc == 2)
    for (int k = 0; k < WORK_KINDS; ++k)
      if (strcmp(argv[1], kWorkNames[k]) == 0) return k;
  fprintf(stderr, "usage: %s scroll|full|sparse|typing\n", argv[0]);
  return -1;
}

/* A hash of the step and the place: the same values for every program. */
static inline uint32_t WorkHash(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

static inline void WorkBlank(WorkScreen s, unsigned char attr) {
  for (int r = 0; r < WORK_ROWS; ++r)
    for (int c = 0; c < WORK_COLS; ++c) s[r][c] = WorkCellOf(' ', attr);
}

/* Line `n` of the log: a number and words, 20 to 79 characters, then blanks. */
static inline void WorkLogLine(int n, WorkCell row[WORK_COLS]) {
  const int len = 20 + (int)(WorkHash(1, (uint32_t)n, 0) % 60);
  for (int c = 0; c < WORK_COLS; ++c) row[c] = WorkCellOf(' ', WORK_NORMAL);
  char number[8];
  for (int i = 4, rest = n; i >= 0; --i, rest /= 10) number[i] = (char)('0' + rest % 10);
  for (int c = 0; c < 5; ++c) row[c].ch = number[c];
  for (int c = 6; c < len; ++c) {
    const uint32_t h = WorkHash(2, (uint32_t)n, (uint32_t)c);
    row[c].ch = h % 6 == 0 ? ' ' : (char)('a' + (h >> 8) % 26);
  }
}

/* Frame `k` of B: every cell a letter in colours of its own. */
static inline void WorkFullFrame(int k, WorkScreen s) {
  for (int r = 0; r < WORK_ROWS; ++r)
    for (int c = 0; c < WORK_COLS; ++c) {
      const uint32_t h = WorkHash(3, (uint32_t)k, (uint32_t)(r * WORK_COLS + c));
      s[r][c] = WorkCellOf((char)('!' + h % 94), ((h >> 8) & 0x0F) | (((h >> 12) & 0x07) << 4));
    }
}

typedef struct {
  int row, col; /* from 0 */
  WorkCell cell;
} WorkPlace;

/* The cells frame `k` of C changes. */
static inline void WorkSparseCells(int k, WorkPlace out[WORK_SPARSE_CELLS]) {
  for (int i = 0; i < WORK_SPARSE_CELLS; ++i) {
    const uint32_t h = WorkHash(4, (uint32_t)k, (uint32_t)i);
    const uint32_t g = WorkHash(5, (uint32_t)k, (uint32_t)i);
    out[i].row = (int)(h % WORK_ROWS);
    out[i].col = (int)((h >> 8) % WORK_COLS);
    out[i].cell = WorkCellOf((char)('!' + g % 94), ((g >> 8) & 0x0F) | (((g >> 12) & 0x07) << 4));
  }
}

/* Key `k` of D (letters and spaces) and the cell it is echoed into. */
static inline char WorkKey(int k) {
  const uint32_t h = WorkHash(6, (uint32_t)k, 0);
  return h % 7 == 0 ? ' ' : (char)('a' + (h >> 8) % 26);
}
#define WORK_EDITOR_TOP 2 /* rows 2 to 6 (from 0) are the editor's */
#define WORK_EDITOR_ROWS 5
#define WORK_EDITOR_LEFT 2
#define WORK_EDITOR_WIDTH 76
static inline WorkPlace WorkKeyPlace(int k, char key) {
  WorkPlace p;
  p.row = WORK_EDITOR_TOP + k / WORK_EDITOR_WIDTH;
  p.col = WORK_EDITOR_LEFT + k % WORK_EDITOR_WIDTH;
  p.cell = WorkCellOf(key, WORK_EDITOR);
  return p;
}

static inline void WorkFirst(int kind, WorkScreen s) {
  switch (kind) {
    case WORK_SCROLL:
      for (int r = 0; r < WORK_ROWS; ++r) WorkLogLine(r, s[r]);
      break;
    case WORK_FULL:
    case WORK_SPARSE: WorkFullFrame(0, s); break;
    default:
      WorkBlank(s, WORK_NORMAL);
      for (int c = 0; c < 6; ++c) s[0][c].ch = "editor"[c];
      for (int r = WORK_EDITOR_TOP; r < WORK_EDITOR_TOP + WORK_EDITOR_ROWS; ++r)
        for (int c = 0; c < WORK_COLS; ++c) s[r][c].attr = WORK_EDITOR;
  }
}

/* What a library offers the loop: cells written at a place, the frame brought to
 * the terminal, and the next key (blocking; negative when input ended). */
typedef struct {
  void (*put)(int row, int col, const WorkCell* cells, int n);
  void (*present)(void);
  int (*key)(void);
} WorkLibrary;

/* Writes a row in runs of one colour pair. */
static inline void WorkPutRow(const WorkLibrary* lib, int row, const WorkCell cells[WORK_COLS]) {
  for (int c = 0; c < WORK_COLS;) {
    int end = c + 1;
    while (end < WORK_COLS && cells[end].attr == cells[c].attr) ++end;
    lib->put(row, c, cells + c, end - c);
    c = end;
  }
}

static inline void WorkPutScreen(const WorkLibrary* lib, WorkScreen s) {
  for (int r = 0; r < WORK_ROWS; ++r) WorkPutRow(lib, r, s[r]);
}

/* Step `k` (from 1) of A, B or C as the program draws it: the whole window for A and
 * B, the changed cells for C. */
static inline void WorkDrawFrame(const WorkLibrary* lib, int kind, int k, WorkScreen s) {
  if (kind == WORK_SCROLL) {
    for (int r = 0; r < WORK_ROWS; ++r) WorkLogLine(k + r, s[r]);
    WorkPutScreen(lib, s);
  } else if (kind == WORK_FULL) {
    WorkFullFrame(k, s);
    WorkPutScreen(lib, s);
  } else {
    WorkPlace places[WORK_SPARSE_CELLS];
    WorkSparseCells(k, places);
    for (int i = 0; i < WORK_SPARSE_CELLS; ++i) lib->put(places[i].row, places[i].col, &places[i].cell, 1);
  }
}

/* The screen after step `k` (from 1) from the one after step k - 1, for the check. */
static inline void WorkStep(int kind, int k, WorkScreen s) {
  if (kind == WORK_SCROLL) {
    for (int r = 0; r < WORK_ROWS; ++r) WorkLogLine(k + r, s[r]);
  } else if (kind == WORK_FULL) {
    WorkFullFrame(k, s);
  } else if (kind == WORK_SPARSE) {
    WorkPlace places[WORK_SPARSE_CELLS];
    WorkSparseCells(k, places);
    for (int i = 0; i < WORK_SPARSE_CELLS; ++i) s[places[i].row][places[i].col] = places[i].cell;
  } else {
    const WorkPlace p = WorkKeyPlace(k - 1, WorkKey(k - 1));
    s[p.row][p.col] = p.cell;
  }
}

/* The program's whole run on a library; 0 when it ran to its end key. */
static inline int WorkRun(const WorkLibrary* lib, int kind) {
  static WorkScreen s;
  WorkFirst(kind, s);
  WorkPutScreen(lib, s);
  lib->present();
  int key = 0, typed = 0;
  while ((key = lib->key()) >= 0 && key != WORK_END) {
    if (kind == WORK_TYPING) {
      if (typed >= WORK_EDITOR_ROWS * WORK_EDITOR_WIDTH) continue;
      const WorkPlace p = WorkKeyPlace(typed++, (char)key);
      lib->put(p.row, p.col, &p.cell, 1);
      lib->present();
    } else if (key == WORK_START) {
      for (int k = 1; k <= kWorkSteps[kind]; ++k) {
        WorkDrawFrame(lib, kind, k, s);
        lib->present();
      }
    }
  }
  return key == WORK_END ? 0 : 1;
}

#endif

/* SPDX-License-Identifier: MIT */
/* int33_test: int33.c's own code on the test kit, its main built as int33_main. */
#include <PAVOKTST.h>
#include <stdio.h>
#include <string.h>

int int33_main(void);

static int failures = 0;
#define CHECK(what)                                                      \
  do {                                                                   \
    if (!(what)) {                                                       \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #what); \
      ++failures;                                                        \
    }                                                                    \
  } while (0)

struct RowIs {
  int row;
  const char* text;
};

/* The row, its trailing blanks dropped, against the expected text. */
static void CheckRow(void* data) {
  const struct RowIs* want = (const struct RowIs*)data;
  char row[PAVOK_TEST_ROW_SIZE];
  size_t n;
  PavokTestRow(want->row, row, sizeof row, PAVOK_TEST_UTF8);
  n = strlen(row);
  while (n > 0 && row[n - 1] == ' ') row[--n] = '\0';
  if (strcmp(row, want->text) != 0) {
    fprintf(stderr, "row %d is [%s], want [%s]\n", want->row, row, want->text);
    ++failures;
  }
}

/* Each driver call that reads the mouse is a poll point, where a step may be
 * taken, so a step can come in the middle of the program's loop, before it draws.
 * Two keys it ignores, each taken at the top of a loop, let one whole loop run
 * after the input before them: the row is checked after them. */
static void Expect(int row, const char* text) {
  enum { kChecks = 64 };
  static struct RowIs rows[kChecks];
  static int used = 0;
  if (used == kChecks) {
    ++failures;
    return;
  }
  PavokTestKeys("x");
  PavokTestKeys("x");
  rows[used].row = row;
  rows[used].text = text;
  PavokTestCheckpoint(CheckRow, &rows[used++]);
}

static void AtStart(void* data) {
  int row = 0, col = 0;
  (void)data;
  CHECK(PavokTestMouseCursor(&row, &col) == 1); /* shown, in the middle */
  CHECK(row == 13 && col == 41);
}

static void CountsHandlerMickeysAndState(void) {
  int status = -1;
  PavokTestBegin();
  PavokTestCheckpoint(AtStart, NULL);
  Expect(1, "Mouse driver 8.20; click, Shift+ or Alt+click, move. w s r q");
  Expect(3, "Pointer at 13,41, buttons 0");
  PavokTestClick(5, 10, PAVOK_BUTTON_LEFT);
  Expect(4, "Left: 1 presses, 1 releases, last at 5,10");
  Expect(6, "Mickeys: 0 across, 0 down"); /* the first report counts from itself */
  PavokTestMotion(8, 20);
  Expect(3, "Pointer at 8,20, buttons 0");
  Expect(6, "Mickeys: 80 across, 48 down");
  PavokTestClick(2, 70, PAVOK_BUTTON_RIGHT);
  PavokTestClick(2, 70, PAVOK_BUTTON_RIGHT);
  Expect(5, "Right: 2 presses, 2 releases, last at 2,70");
  Expect(7, "Shift+clicks: 0, last at 0,0; Alt+clicks: 0, last at 0,0");
  PavokTestKeys("\x1b[<4;30;12M\x1b[<4;30;12m"); /* Shift+click, as the terminal sends it */
  Expect(7, "Shift+clicks: 1, last at 12,30; Alt+clicks: 0, last at 0,0");
  Expect(4, "Left: 2 presses, 2 releases, last at 12,30");
  PavokTestKeys("\x1b[<10;5;6M\x1b[<10;5;6m"); /* Alt+right click */
  PavokTestKeys("\x1b[<20;5;7M\x1b[<20;5;7m"); /* Shift+Ctrl+click: neither handler's */
  Expect(7, "Shift+clicks: 1, last at 12,30; Alt+clicks: 1, last at 6,5");
  Expect(4, "Left: 3 presses, 3 releases, last at 7,5");
  Expect(8, "Limits: x 0-639, y 0-199;");
  PavokTestKeys("s");
  Expect(8, "Limits: x 0-639, y 0-199; state saved");
  PavokTestKeys("w");
  Expect(8, "Limits: x 0-319, y 0-199; limited to the left half");
  PavokTestMotion(10, 60);
  Expect(3, "Pointer at 10,40, buttons 0");
  PavokTestKeys("r");
  Expect(8, "Limits: x 0-639, y 0-199; state restored");
  PavokTestKeys("q");
  CHECK(PavokTestRun(int33_main, &status) == PAVOK_TEST_RETURNED);
  CHECK(status == 0);
  CHECK(PavokTestEndsGiven() == 0);
  CHECK(PavokTestMouseCursor(NULL, NULL) == 0); /* hidden at the end */
  PavokTestEnd();
}

/* With no key at all the terminal's end of input ends it, inside Pavok. */
static void EndOfInputEndsIt(void) {
  int status = -1;
  PavokTestBegin();
  PavokTestClick(2, 2, PAVOK_BUTTON_LEFT);
  PavokTestEndWith(NULL);
  CHECK(PavokTestRun(int33_main, &status) == PAVOK_TEST_EXITED);
  PavokTestEnd();
}

int main(void) {
  CountsHandlerMickeysAndState();
  EndOfInputEndsIt();
  if (failures != 0) {
    fprintf(stderr, "int33_test: %d failed\n", failures);
    return 1;
  }
  printf("int33_test: ok\n");
  return 0;
}

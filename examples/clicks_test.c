/* SPDX-License-Identifier: MIT */
/* clicks_test: clicks.c's own code on the test kit, its main built as clicks_main. */
#include <PAVOKTST.h>
#include <stdio.h>
#include <string.h>

int clicks_main(void);

static int failures = 0;
#define CHECK(what)                                                      \
  do {                                                                   \
    if (!(what)) {                                                       \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #what); \
      ++failures;                                                        \
    }                                                                    \
  } while (0)

/* Row 3, where clicks reports the last click, against `data`. */
static void ReportIs(void* data) {
  char row[PAVOK_TEST_ROW_SIZE];
  PavokTestRow(3, row, sizeof row, PAVOK_TEST_UTF8);
  if (strcmp(row, (const char*)data) != 0) {
    fprintf(stderr, "row 3 is [%s], want [%s]\n", row, (const char*)data);
    ++failures;
  }
}

/* At its first wait: the prompt alone, the mouse cursor shown in the middle. */
static void AtStart(void* data) {
  int row = 0, col = 0;
  (void)data;
  CHECK(PavokTestCompareScreen("Click anywhere; any key ends.\n") == 0);
  CHECK(PavokTestMouseCursor(&row, &col) == 1);
  CHECK(row == 13 && col == 41);
}

static void ReportsEachClick(void) {
  int status = -1;
  PavokTestBegin();
  PavokTestCheckpoint(AtStart, NULL);
  PavokTestClick(5, 10, PAVOK_BUTTON_LEFT);
  PavokTestCheckpoint(ReportIs, "pressed at 5,10 released at 5,10");
  /* A drag with the right button: pressed on one cell, released on another. */
  PavokTestPress(7, 3, PAVOK_BUTTON_RIGHT);
  PavokTestMotion(12, 30);
  PavokTestRelease(20, 60, PAVOK_BUTTON_RIGHT);
  PavokTestCheckpoint(ReportIs, "pressed at 7,3 released at 20,60");
  PavokTestKeys("q");
  CHECK(PavokTestRun(clicks_main, &status) == PAVOK_TEST_RETURNED);
  CHECK(status == 0);
  CHECK(PavokTestEndsGiven() == 0); /* "q" ended it, not the kit's Esc */
  CHECK(PavokTestMouseCursor(NULL, NULL) == 0);
  ReportIs("pressed at 7,3 released at 20,60");
  PavokTestEnd();
}

/* Any key ends it, extended keys too, and nothing is reported without a click. */
static void AnyKeyEnds(void) {
  static const char* const keys[] = {"x", " ", "\r", "\x1b", "\t", "\x1b[Z", "\x1b[A", "\x1bOP"};
  for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
    int status = -1;
    PavokTestBegin();
    PavokTestKeys(keys[i]);
    PavokTestEndWith(""); /* nothing after the key: a program still asking is stopped */
    const int outcome = PavokTestRun(clicks_main, &status);
    if (outcome != PAVOK_TEST_RETURNED || status != 0) {
      fprintf(stderr, "key %zu: ended %d with status %d\n", i, outcome, status);
      ++failures;
    }
    CHECK(PavokTestCompareScreen("Click anywhere; any key ends.\n") == 0);
    PavokTestEnd();
  }
}

/* With no key at all the terminal's end of input ends it, inside Pavok. */
static void EndOfInputEndsIt(void) {
  int status = -1;
  PavokTestBegin();
  PavokTestClick(2, 2, PAVOK_BUTTON_MIDDLE);
  PavokTestEndWith(NULL);
  CHECK(PavokTestRun(clicks_main, &status) == PAVOK_TEST_EXITED);
  CHECK(status == 0);
  ReportIs("pressed at 2,2 released at 2,2");
  PavokTestEnd();
}

/* A click on a terminal smaller than 80x25 is held until the screen fits. */
static void ClickWaitsForTheScreenToFit(void) {
  int status = -1;
  PavokTestBegin();
  PavokTestResize(25, 79);
  PavokTestClick(5, 10, PAVOK_BUTTON_LEFT);
  PavokTestCheckpoint(ReportIs, "");
  PavokTestResize(25, 80);
  PavokTestCheckpoint(ReportIs, "pressed at 5,10 released at 5,10");
  PavokTestKeys("q");
  CHECK(PavokTestRun(clicks_main, &status) == PAVOK_TEST_RETURNED);
  CHECK(status == 0);
  CHECK(PavokTestStepsLeft() == 0);
  PavokTestEnd();
}

int main(void) {
  ReportsEachClick();
  AnyKeyEnds();
  EndOfInputEndsIt();
  ClickWaitsForTheScreenToFit();
  if (failures != 0) {
    fprintf(stderr, "clicks_test: %d failed\n", failures);
    return 1;
  }
  printf("clicks_test: ok\n");
  return 0;
}

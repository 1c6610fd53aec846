/* SPDX-License-Identifier: MIT */
/* buttons_test: buttons.c's own code on the test kit, its main built as buttons_main. */
#include <PAVOKTST.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int buttons_main(void);

static int failures = 0;
#define CHECK(what)                                                      \
  do {                                                                   \
    if (!(what)) {                                                       \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #what); \
      ++failures;                                                        \
    }                                                                    \
  } while (0)

/* The boxes: rows 8 to 10; OK in columns 24 to 35, Quit in 46 to 57. */
enum { OK, QUIT };
static const int box_left[] = {24, 46};

static const char* const kStartScreen =
    "\n"
    "  Click a button, or Tab to another and press Enter or Space. Esc ends.\n"
    "\n\n\n\n\n"
    "                       ╔══════════╗          ┌──────────┐\n"
    "                       ║    OK    ║          │   Quit   │\n"
    "                       ╚══════════╝          └──────────┘\n"
    "\n\n\n\n\n\n\n\n\n\n\n\n\n\n"
    "Idle 0 s\n";

/* Every cell of the box in reverse video (lit) or all in normal video. */
static int BoxLit(int box, int lit) {
  for (int row = 8; row <= 10; ++row) {
    for (int col = box_left[box]; col < box_left[box] + 12; ++col) {
      unsigned char ch, attr;
      PavokTestCell(row, col, &ch, &attr);
      if (attr != (lit ? 0x70 : 0x07)) {
        fprintf(stderr, "box %d at %d,%d has attribute 0x%02x\n", box, row, col, attr);
        return 0;
      }
    }
  }
  return 1;
}

static void OkLit(void* data) {
  (void)data;
  CHECK(BoxLit(OK, 1));
  CHECK(BoxLit(QUIT, 0));
}
static void NoneLit(void* data) {
  (void)data;
  CHECK(BoxLit(OK, 0));
  CHECK(BoxLit(QUIT, 0));
}

/* A row against `data`, trailing blanks aside. */
static void RowIs(int row, const char* want) {
  char text[PAVOK_TEST_ROW_SIZE];
  PavokTestRow(row, text, sizeof text, PAVOK_TEST_UTF8);
  if (strcmp(text, want) != 0) {
    fprintf(stderr, "row %d is [%s], want [%s]\n", row, text, want);
    ++failures;
  }
}
static void MessageIs(void* data) { RowIs(13, (const char*)data); }
static void IdleIs(void* data) { RowIs(25, (const char*)data); }

/* The focus is the double frame. */
static void FocusOn(void* data) {
  const int box = *(const int*)data;
  unsigned char ch;
  PavokTestCell(8, box_left[box], &ch, NULL);
  CHECK(ch == 0xC9);
  PavokTestCell(8, box_left[1 - box], &ch, NULL);
  CHECK(ch == 0xDA);
}

static void AtStart(void* data) {
  int row = 0, col = 0;
  (void)data;
  CHECK(PavokTestCompareScreen(kStartScreen) == 0);
  CHECK(PavokTestMouseCursor(&row, &col) == 1);
  CHECK(row == 13 && col == 41);
  NoneLit(NULL);
}

/* Runs the script queued so far; the program must return 0 by itself. */
static void RunToItsEnd(int ends_wanted) {
  int status = -1;
  const int outcome = PavokTestRun(buttons_main, &status);
  CHECK(outcome == PAVOK_TEST_RETURNED);
  CHECK(status == 0);
  CHECK(PavokTestEndsGiven() == ends_wanted);
  CHECK(PavokTestStepsLeft() == 0);
}

/* Pressed, it lights up; dragged off, it goes out; back on, lit again; released
 * off it, nothing happens. A press on one button released on the other does nothing
 * either. The kit's Esc ends the program. */
static void DragOffCancels(void) {
  PavokTestBegin();
  PavokTestCheckpoint(AtStart, NULL);
  PavokTestPress(9, 28, PAVOK_BUTTON_LEFT);
  PavokTestCheckpoint(OkLit, NULL);
  PavokTestMotion(9, 40);
  PavokTestCheckpoint(NoneLit, NULL);
  PavokTestMotion(10, 35);
  PavokTestCheckpoint(OkLit, NULL);
  PavokTestMotion(15, 30);
  PavokTestCheckpoint(NoneLit, NULL);
  PavokTestRelease(15, 30, PAVOK_BUTTON_LEFT);
  PavokTestCheckpoint(NoneLit, NULL);
  PavokTestPress(9, 50, PAVOK_BUTTON_LEFT);
  PavokTestMotion(9, 30);
  PavokTestRelease(9, 30, PAVOK_BUTTON_LEFT);
  PavokTestCheckpoint(NoneLit, NULL);
  PavokTestCheckpoint(MessageIs, "");
  RunToItsEnd(1);
  PavokTestEnd();
}

/* Press and release on a button activate it, corners included; other buttons of
 * the mouse do nothing; Quit ends the program. */
static void ClickActivates(void) {
  PavokTestBegin();
  PavokTestClick(9, 28, PAVOK_BUTTON_LEFT);
  PavokTestCheckpoint(MessageIs, "                       OK pressed 1 time.");
  PavokTestCheckpoint(NoneLit, NULL);
  PavokTestPress(8, 24, PAVOK_BUTTON_LEFT);
  PavokTestRelease(10, 35, PAVOK_BUTTON_LEFT);
  PavokTestCheckpoint(MessageIs, "                       OK pressed 2 times.");
  PavokTestClick(9, 28, PAVOK_BUTTON_RIGHT);
  PavokTestClick(9, 28, PAVOK_BUTTON_MIDDLE);
  PavokTestCheckpoint(MessageIs, "                       OK pressed 2 times.");
  PavokTestClick(9, 50, PAVOK_BUTTON_LEFT);
  RunToItsEnd(0);
  PavokTestEnd();
}

static void KeysWork(void) {
  static const int ok = OK, quit = QUIT;
  PavokTestBegin();
  PavokTestKeys(" ");
  PavokTestCheckpoint(MessageIs, "                       OK pressed 1 time.");
  PavokTestKeys("\r");
  PavokTestCheckpoint(MessageIs, "                       OK pressed 2 times.");
  PavokTestKeys("\t");
  PavokTestCheckpoint(FocusOn, (void*)&quit);
  PavokTestKeys("\x1b[Z");
  PavokTestCheckpoint(FocusOn, (void*)&ok);
  PavokTestKeys("\t\r"); /* Enter on Quit */
  RunToItsEnd(0);
  PavokTestEnd();

  PavokTestBegin();
  PavokTestKeys("\x1b");
  PavokTestEndWith("");
  RunToItsEnd(0);
  PavokTestEnd();
}

/* A clock step of a second ends each 1000 ms wait; a checkpoint does not; input
 * starts the count again. */
static void CountsIdleSeconds(void) {
  PavokTestBegin();
  PavokTestClock(2024, 5, 17, 9, 30, 0); /* the time it starts at */
  PavokTestCheckpoint(IdleIs, "Idle 0 s");
  PavokTestClock(2024, 5, 17, 9, 30, 1);
  PavokTestCheckpoint(IdleIs, "Idle 1 s");
  PavokTestCheckpoint(IdleIs, "Idle 1 s");
  PavokTestClock(2024, 5, 17, 9, 30, 2);
  PavokTestCheckpoint(IdleIs, "Idle 2 s");
  PavokTestMotion(3, 3);
  PavokTestCheckpoint(IdleIs, "Idle 0 s");
  PavokTestClock(2024, 5, 17, 9, 30, 2); /* the same time: no second passed */
  PavokTestCheckpoint(IdleIs, "Idle 0 s");
  PavokTestClock(2024, 5, 17, 9, 30, 3);
  PavokTestCheckpoint(IdleIs, "Idle 1 s");
  RunToItsEnd(1);
  PavokTestEnd();
}

/* Told of the hang-up (PavokOnHangup), it leaves its loop and returns by itself. */
static void HangUpEndsTheLoop(void) {
  PavokTestBegin();
  PavokTestKeys(" ");
  PavokTestEndWith(NULL);
  RunToItsEnd(0);
  RowIs(13, "                       OK pressed 1 time.");
  PavokTestEnd();
}

/* A paste of 5000 spaces in one read: every one activates OK. */
static void PasteArrivesWhole(void) {
  char* spaces = malloc(5001);
  CHECK(spaces != NULL);
  if (spaces == NULL) return;
  memset(spaces, ' ', 5000);
  spaces[5000] = '\0';
  PavokTestBegin();
  PavokTestKeys(spaces);
  free(spaces);
  PavokTestCheckpoint(MessageIs, "                       OK pressed 5000 times.");
  RunToItsEnd(1);
  PavokTestEnd();
}

/* On a terminal smaller than 80x25 input waits until the screen fits; Esc at the
 * size notice is the program's own key, and ends it as Esc does. */
static void WaitsForTheScreenToFit(void) {
  PavokTestBegin();
  PavokTestResize(24, 80);
  PavokTestKeys(" ");
  PavokTestCheckpoint(MessageIs, "");
  PavokTestResize(25, 80);
  PavokTestCheckpoint(MessageIs, "                       OK pressed 1 time.");
  PavokTestResize(20, 60);
  PavokTestKeys("\x1b");
  PavokTestKeys(" ");
  PavokTestEndWith("");
  {
    int status = -1;
    CHECK(PavokTestRun(buttons_main, &status) == PAVOK_TEST_RETURNED);
    CHECK(status == 0);
    CHECK(PavokTestStepsLeft() == 1);
  }
  RowIs(13, "                       OK pressed 1 time.");
  PavokTestEnd();
}

int main(void) {
  DragOffCancels();
  ClickActivates();
  KeysWork();
  CountsIdleSeconds();
  HangUpEndsTheLoop();
  PasteArrivesWhole();
  WaitsForTheScreenToFit();
  if (failures != 0) {
    fprintf(stderr, "buttons_test: %d failed\n", failures);
    return 1;
  }
  printf("buttons_test: ok\n");
  return 0;
}

/* SPDX-License-Identifier: MIT */
/* A C program that uses the installed library, built through pkg-config and
 * through CMake. Run with standard input not a terminal: the console starts
 * headless and no mouse driver is installed, so every routine must see "no mouse".
 * PAVOK_EXPECTED_VERSION is the version its build system found the package at. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <PAVOKCOM.h>
#include <PAVOKEVT.h>
#include <PAVOKTRM.h>

/* The block is four 16-bit words in this order, as applications lay it out. */
_Static_assert(sizeof(PavokCommon) == 8, "PavokCommon is four 16-bit words");
_Static_assert(offsetof(PavokCommon, PavokComInt) == 0, "PavokComInt first");
_Static_assert(offsetof(PavokCommon, PavokComCsr) == 2, "PavokComCsr second");
_Static_assert(offsetof(PavokCommon, PavokComPen) == 4, "PavokComPen third");
_Static_assert(offsetof(PavokCommon, PavokComRC) == 6, "PavokComRC fourth");
_Static_assert(sizeof(Pavok.PavokComRC) == 2, "members are 16-bit");

/* The event as a C compiler lays it out: the size and places the library keeps
 * from version 2 on, new fields taking the reserved space. */
_Static_assert(sizeof(PavokEvent) == 128, "PavokEvent keeps its size");
_Static_assert(offsetof(PavokEvent, fits) == 40, "the fields of version 1 keep their places");
_Static_assert(offsetof(PavokEvent, modifiers) == 44, "modifiers after fits");
_Static_assert(offsetof(PavokEvent, hwheel) == 52, "hwheel after clicks");
_Static_assert(offsetof(PavokEvent, time_ms) == 56, "time_ms after hwheel");
_Static_assert(offsetof(PavokEvent, reserved) == 64, "the reserved space last");

static int failures = 0;

static void Check(const char* what, long got, long want) {
  if (got != want) {
    printf("C consumer: %s: expected %ld, got %ld\n", what, want, got);
    ++failures;
  }
}

static void CheckText(const char* what, const char* got, const char* want) {
  if (strcmp(got, want) != 0) {
    printf("C consumer: %s: expected \"%s\", got \"%s\"\n", what, want, got);
    ++failures;
  }
}

/* The headers, the library the program runs with and the build system's package
 * all name one version. */
static void CheckVersion(void) {
  char numbers[32];
  snprintf(numbers, sizeof numbers, "%d.%d.%d", PAVOK_VERSION_MAJOR, PAVOK_VERSION_MINOR, PAVOK_VERSION_PATCH);
  CheckText("PAVOK_VERSION_STRING against its numbers", PAVOK_VERSION_STRING, numbers);
  CheckText("PavokVersion()", PavokVersion(), PAVOK_VERSION_STRING);
  CheckText("the package's version", PAVOK_EXPECTED_VERSION, PAVOK_VERSION_STRING);
}

int main(void) {
  int16_t ck = 99, buttons = 99;
  int16_t mk = 91, prow = 92, pcol = 93, rrow = 94, rcol = 95;

  CheckVersion();

  Check("PavokComInt at start", Pavok.PavokComInt, 0);
  Check("PavokComRC at start", Pavok.PavokComRC, 0);

  PavokSet(1);
  Check("PavokSet(1) before PavokInt: PavokComRC", Pavok.PavokComRC, -1);
  Check("PavokSet(1) before PavokInt: PavokComCsr", Pavok.PavokComCsr, 0);
  PavokKey(&mk, &prow, &pcol, &rrow, &rcol);
  Check("PavokKey before PavokInt: PavokComRC", Pavok.PavokComRC, -1);
  Check("PavokKey before PavokInt: Mk untouched", mk, 91);
  Check("PavokKey before PavokInt: RCol untouched", rcol, 95);

  Check("PavokConsoleStart without a terminal", PavokConsoleStart(), 0);

  PavokInt(&ck, &buttons);
  Check("PavokInt: Ck", ck, 0);
  Check("PavokInt: Buttons", buttons, 0);
  Check("PavokInt: PavokComInt", Pavok.PavokComInt, 0);
  Check("PavokInt: PavokComRC", Pavok.PavokComRC, 0);

  PavokSet(1);
  Check("PavokSet(1): PavokComRC", Pavok.PavokComRC, -1);
  PavokLoc(1, 1);
  Check("PavokLoc(1, 1): PavokComRC", Pavok.PavokComRC, -1);
  PavokWin(1, 1, 25, 80);
  Check("PavokWin(1, 1, 25, 80): PavokComRC", Pavok.PavokComRC, -1);
  PavokCsr(0, 0x77FF, 0x7700);
  Check("PavokCsr: PavokComRC", Pavok.PavokComRC, -1);
  PavokPen(1);
  Check("PavokPen(1): PavokComRC", Pavok.PavokComRC, -1);
  Check("PavokPen(1): PavokComPen", Pavok.PavokComPen, 0);

  PavokConsoleEnd();
  if (failures != 0) return 1;
  printf("C consumer: ok\n");
  return 0;
}

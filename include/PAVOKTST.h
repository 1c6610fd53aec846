/* SPDX-License-Identifier: MIT */
/* PAVOKTST: a test kit for programs that use Pavok, for C and C++ tests.
 *
 * A test runs the program's own code on an in-memory console: it queues a script
 * of input (keys, mouse, clock and size changes, checkpoints), runs the program
 * until the script is used up and the program ends, and reads the screen back.
 * Link the library pavok-testing (pkg-config) or pavok::testing (CMake).
 *
 *   PavokTestBegin();
 *   PavokTestClick(5, 10, PAVOK_BUTTON_LEFT);
 *   PavokTestKeys("q");
 *   if (PavokTestRun(clicks_main, &status) != PAVOK_TEST_RETURNED) ...
 *   PavokTestRow(3, text, sizeof text, PAVOK_TEST_UTF8);
 *   PavokTestEnd();
 *
 * Steps are taken one at a time, each when the program polls (PavokPollKey, the
 * mouse routines) or waits (PavokNextEvent, PavokWaitInput) with nothing pending
 * that it is still taking, from its second poll on: as a person would, the script
 * acts on a program that has shown its screen and entered its loop. Each input
 * step arrives as one read of the terminal, however long: its bytes go in as the
 * program takes them, no faster than the queues have room for, as a terminal's
 * do, so every key and event of it arrives, in order (a step of 10000 keys gives
 * 10000). A queue the program no longer takes from does not hold the rest up.
 * Once the script is used up the program is given the end input (PavokTestEndWith;
 * Esc by default) each time it asks for more; a program still running 10000 polls
 * or waits after that is stopped, and the run says so (PAVOK_TEST_STOPPED).
 *
 * A program that waits in its own poll() or select() gets a descriptor from
 * PavokInputFd, as on a terminal. It stays readable for the whole run, since the
 * script always has something for a program that looks (its next step, input on
 * its way, the end input, or the stop), so the loop PAVOKEVT.h shows (poll, then
 * PavokNextEvent(ev, 0) until it returns 0) runs to its end. Watch it; do not
 * read it. The program's own poll() timeouts are the system's time, not the kit's.
 *
 * The size: the terminal starts at 25x80. PavokTestResize may make it smaller
 * than the console's text mode (80x25 unless the program set another with
 * PavokSetTextMode; a test of a program in 80x50 makes the terminal 50x80 first);
 * the program then behaves as at the size notice on a real terminal: an event
 * program gets PAVOK_EVENT_RESIZE with fits 0, keys and clicks are held and taken
 * in order once a later step makes it fit again (fits 1), and a lone Esc (the
 * default end input is one) is the program's key, after what was held; or, when
 * the program asked for PAVOK_NOTICE_ESC_END, it ends the program with status 0
 * (PAVOK_TEST_EXITED) and a cleared screen, as the library leaves it. The kit
 * draws no notice: the screen reads back as the program's own, in memory.
 *
 * Time: Pavok's clock (its date and time texts, and the timeouts of its waits)
 * starts at 03-24-1989 12:00:00 and moves only at clock steps; the system's own
 * clock, which the program may read with time(), is not the kit's. A wait with a
 * timeout (PavokNextEvent, PavokWaitInput) ends as timed out when a clock step
 * reaches its end; other steps do not end it. So a program that waits 1000 ms and
 * counts its timeouts counts one for each clock step of at least a second.
 * Elapse steps (PavokTestElapse) let time pass in milliseconds, and end waits as
 * clock steps do. The times of events (PavokEvent's time_ms) are the kit's
 * monotonic clock, which starts at 0 and moves forward with elapse steps and with
 * clock steps that move the clock forward (one that sets it back moves it not at
 * all); the double-click interval is measured on it.
 *
 * Ends: every end of the program inside Pavok (an end of input or hang-up that
 * ends it, a fatal stop) comes back to PavokTestRun instead of ending the test's
 * process. It leaves the program as a C++ exception thrown from the Pavok call the
 * program made. So:
 *   - C code of the program must be compiled with unwind tables: -fexceptions
 *     (pkg-config's flags and the CMake target add it for C), or gcc's default
 *     -fasynchronous-unwind-tables on x86-64. Without them the test process
 *     aborts at the program's end.
 *   - C code is left where it was, without cleanup: it must hold nothing that only
 *     its own code after the call would give back (the test process goes on).
 *   - C++ code unwinds as for any exception: destructors run. A catch (...) in
 *     the program should rethrow; one that does not cannot keep the program
 *     running: it is ended again at its next Pavok call, and the run still counts
 *     as ended through Pavok with the status it ended with.
 *   - The program must not call exit() itself: return from it instead.
 *
 * The console is the kit's from PavokTestRun until the program's PavokConsoleEnd
 * (PavokConsoleStart finds it there and returns 1, the terminal mouse driver
 * installed). A program that starts its console again after ending it gets a real
 * one.
 *
 * Rows and columns are numbered from 1. Calls return PAVOK_TEST_OK (0) or
 * PAVOK_TEST_ERROR (-1): no test begun, the run already made, a bad argument, a
 * buffer too small. */
#ifndef PAVOKTST_H
#define PAVOKTST_H

#include "PAVOKDEF.h"
#include "PAVOKEVT.h" /* PAVOK_BUTTON_ */

#ifdef __cplusplus
extern "C" {
#endif

#define PAVOK_TEST_OK 0
#define PAVOK_TEST_ERROR (-1)

/* How a run ended (PavokTestRun). */
#define PAVOK_TEST_RETURNED 1 /* the program returned; the status is its value */
#define PAVOK_TEST_EXITED 2   /* it ended inside Pavok; the status is the exit status */
#define PAVOK_TEST_STOPPED 3  /* the script was used up and it did not end: stopped */

/* Row and screen texts. */
#define PAVOK_TEST_CP437 0           /* code page 437 bytes, one per cell */
#define PAVOK_TEST_UTF8 1            /* UTF-8: up to 3 bytes a cell */
#define PAVOK_TEST_ROW_SIZE 241      /* room for any row and its NUL */
#define PAVOK_TEST_SCREEN_SIZE 12051 /* room for 50 rows, their line ends and a NUL */

/* Starts a test: a fresh console (blank, 7 on 0), the terminal mouse driver
 * installed, the clock at 03-24-1989 12:00:00, an empty script, Esc as the end
 * input. Whatever an earlier test left is gone. */
PAVOK_API int PavokTestBegin(void);
/* Ends the test: the console, the driver and everything Pavok keeps are reset.
 * Neither call does anything from inside a run (a checkpoint): Begin refuses. */
PAVOK_API void PavokTestEnd(void);

/* ---- The script. Called before PavokTestRun, or from a checkpoint during it (the
 * steps then come right after the checkpoint, in the order queued). */

/* Bytes as a terminal sends them: "q", "\t", "\r" (Enter), "\x1b[Z" (Shift-Tab),
 * "\x1bOP" (F1), UTF-8 text. A lone "\x1b" is Esc. */
PAVOK_API int PavokTestKeys(const char* bytes);
/* An extended key with modifier keys held, as xterm sends it: scan is the plain
 * key's PAVOK_SCAN_ code (the arrows, Home, End, PgUp, PgDn, Ins, Del, F1 to F12;
 * for F11 and F12 the constant or the PC's number),
 * modifiers PAVOK_MOD_ bits (0: the plain key). "\x1b[1;5C" for Ctrl+Right,
 * "\x1b[15;2~" for Shift+F5. Alt with a character is Esc and the character:
 * PavokTestKeys("\x1bx"). */
PAVOK_API int PavokTestKey(int scan, int modifiers);
/* The mouse at a cell, as SGR reports: button is PAVOK_BUTTON_LEFT, _RIGHT,
 * _MIDDLE, _FOURTH or _FIFTH (PAVOKEVT.h; the side buttons are the terminal's
 * buttons 8 and 9). A click is the press and the release in one read. Motion
 * while buttons are down is a drag of the first of them (left, middle, right, the
 * side buttons), as a terminal reports it; rows and columns beyond 25 and 80 are a
 * larger terminal's, up to 32767, the largest a terminal reports. Each report
 * carries the modifier keys of PavokTestModifiers. */
PAVOK_API int PavokTestPress(int row, int col, int button);
PAVOK_API int PavokTestRelease(int row, int col, int button);
PAVOK_API int PavokTestClick(int row, int col, int button);
PAVOK_API int PavokTestMotion(int row, int col);
/* Wheel notches at a cell, 1 to 10000 either way: negative away from the user
 * (up), positive towards. */
PAVOK_API int PavokTestWheel(int row, int col, int notches);
/* The horizontal wheel, as the vertical: negative left, positive right. */
PAVOK_API int PavokTestHWheel(int row, int col, int notches);
/* The modifier keys held (PAVOK_MOD_ bits; 0 for none) with the mouse steps from
 * this step on, as a person holds Shift while clicking. None at the start. */
PAVOK_API int PavokTestModifiers(int modifiers);
/* The terminal's size changes, 1 to 32767 rows and columns: a program that takes
 * events gets PAVOK_EVENT_RESIZE, with fits 0 while it is smaller than the text
 * mode (see the size above). */
PAVOK_API int PavokTestResize(int rows, int cols);
/* The clock reads this date and time (years 1 to 9999) from this step on. Clock
 * steps queued before any other step set the time the program starts with. */
PAVOK_API int PavokTestClock(int year, int month, int day, int hour, int minute, int second);
/* Time passes: ms milliseconds, 1 to 86400000 (a day), on Pavok's clock and on
 * the event times. A click, PavokTestElapse(600) and a click on the same cell are
 * two single clicks at the default double-click interval; with 100 between they
 * are a double click. */
PAVOK_API int PavokTestElapse(int ms);
/* Calls check(data) when the program gets there: read the screen in it. */
PAVOK_API int PavokTestCheckpoint(void (*check)(void* data), void* data);
/* What the program gets each time it asks for more once the script is used up:
 * the bytes, again and again (default "\x1b"); "" nothing: the run is stopped at
 * once; NULL the end of input, as when the terminal hangs up: the program ends
 * there with status 0, or is told when it asked to be (PavokOnHangup). */
PAVOK_API int PavokTestEndWith(const char* bytes);

/* ---- The run. */

/* Runs program() on the kit's console against the script, once per test. Returns
 * PAVOK_TEST_RETURNED, PAVOK_TEST_EXITED or PAVOK_TEST_STOPPED (with a line on the
 * standard error saying why), and the status in *status (may be NULL; -1 when
 * stopped); PAVOK_TEST_ERROR when no test is begun, it ran already, or program is
 * NULL. An exception from the program or a checkpoint, other than the kit's own,
 * passes through after the run is closed. */
PAVOK_API int PavokTestRun(int (*program)(void), int* status);
/* Steps of the script not taken when the run ended. */
PAVOK_API int PavokTestStepsLeft(void);
/* Times the end input was given after the script was used up. */
PAVOK_API int PavokTestEndsGiven(void);

/* ---- The screen: during the run (from a checkpoint) as it is, after it as the
 * program left it (at its PavokConsoleEnd, its end inside Pavok, its return, or
 * the stop). The mouse cursor is not drawn into the cells; PavokTestMouseCursor
 * says where it is. A cell holding code 0 reads as a blank. */

/* The row's text, trailing blanks left out, NUL-terminated, in code page 437 or
 * UTF-8 (PAVOK_TEST_CP437, PAVOK_TEST_UTF8). Returns its length in bytes. */
PAVOK_API int PavokTestRow(int row, char* text, int size, int encoding);
/* The rows of the text mode (25 unless the program set another) in UTF-8 as
 * PavokTestRow gives them, each ending in "\n". Returns the length in bytes. */
PAVOK_API int PavokTestScreen(char* text, int size);
/* The screen against an expected one: lines of UTF-8 split at "\n", trailing
 * blanks not counted, rows after the last line blank. Returns 0 when they agree,
 * else the first row that differs (and writes it, got and wanted, to the standard
 * error); PAVOK_TEST_ERROR for more lines than the mode has rows. */
PAVOK_API int PavokTestCompareScreen(const char* expected);
/* A cell: its code page 437 character and its attribute (foreground in bits 0-3,
 * background in bits 4-6, blink in bit 7: 0x07 normal, 0x70 reverse). */
PAVOK_API int PavokTestCell(int row, int col, unsigned char* ch, unsigned char* attr);
/* The mouse cursor's cell in *row, *col (either may be NULL). Returns 1 when it is
 * shown, 0 when hidden or when no mouse driver is there (then the cell is 1, 1). */
PAVOK_API int PavokTestMouseCursor(int* row, int* col);

#ifdef __cplusplus
} /* extern "C" */

/* C++: the outputs by reference. */
inline int PavokTestRun(int (*program)(void), int& status) { return PavokTestRun(program, &status); }
inline int PavokTestCell(int row, int col, unsigned char& ch, unsigned char& attr) {
  return PavokTestCell(row, col, &ch, &attr);
}
inline int PavokTestMouseCursor(int& row, int& col) { return PavokTestMouseCursor(&row, &col); }
#endif

#endif /* PAVOKTST_H */

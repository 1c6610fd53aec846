/* SPDX-License-Identifier: MIT */
/* PAVOKTRM: the console under Pavok's routines, for C and C++ programs.
 * PavokConsoleStart puts the terminal into the program's hands and installs the
 * terminal mouse driver; every exit path gives the terminal back. Input as events,
 * for a loop of the program's own, is in PAVOKEVT.h; the keys in PAVOKKEY.h. */
#ifndef PAVOKTRM_H
#define PAVOKTRM_H

#include "PAVOKDEF.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the console. On a terminal (both standard streams, TERM set and not
 * "dumb"): raw input, hidden cursor, mouse reporting, and the terminal mouse driver
 * installed; returns 1. Otherwise the screen is kept in memory and printed at the
 * end, and it returns 0; when standard input is a pipe or a file, keys are read from
 * it (and, with PAVOK_MOUSE=1 in the environment, SGR mouse reports drive a mouse
 * driver too); without that no mouse driver is installed. Returns -1 if the
 * terminal cannot be set up.
 *
 * Signals: Pavok's handlers give the terminal back on every signal whose default
 * action ends a process (all of the system's, up to SIGRTMAX: SIGTERM, SIGHUP,
 * SIGINT, SIGPIPE, the real-time signals, a fault such as SIGSEGV, ...), and the
 * process then ends as it would have. They are installed with SA_RESTART, so the
 * program's blocking reads and writes go on through a resize. A handler the
 * program installed before PavokConsoleStart is kept: it runs with the terminal
 * given back and the cursor below the frame; if it returns, the program has the
 * terminal again and the screen is redrawn, with nothing scrolled; if it ends the
 * process with exit() or by raising the signal again with SIG_DFL, the terminal
 * stays given back (after _exit() too, but with the cursor where it waited). For
 * SIGWINCH, SIGCONT and SIGTSTP it runs after Pavok's own work. A signal ignored
 * at the start stays ignored. Only the process that started the console changes
 * the terminal; a child made by fork() leaves it alone. A program that installs
 * its own handler for such a signal after PavokConsoleStart replaces Pavok's: it
 * should call PavokConsoleEnd in it before it ends the process. */
PAVOK_API int PavokConsoleStart(void);
/* Starts the console on the controlling terminal (/dev/tty) whatever the standard
 * streams are, for a program whose input or output goes to a pipe or a file (the
 * terminal is then read and drawn through its own descriptor; the standard streams
 * stay the program's). As PavokConsoleStart on a terminal otherwise. Returns 1, or -1
 * when there is no controlling terminal, TERM is unset or "dumb", its modes cannot be
 * set, or a console without a terminal already runs. */
PAVOK_API int PavokConsoleStartTty(void);
/* Gives the terminal back (modes, mouse reporting off, cursor shown, the cursor on
 * the row below the lowest one that is not blank, so the shell's prompt follows
 * what the program left; the top row after a cleared screen) or prints the screen.
 * Also run at exit, in the process that started the console only (a child made by
 * fork() leaves the terminal to its parent). Returns 0, or -1 when the final
 * output could not be written (the printed screen onto a full disk, say). */
PAVOK_API int PavokConsoleEnd(void);

/* The PC's colours, for PavokSetColours. A foreground of 16 to 31 blinks (the
 * colour less 16); the background has the first eight. The normal pair, 7 on 0, is
 * drawn in the terminal's own colours, and 0 on 7 as its reverse video. */
enum PavokColour {
  PAVOK_BLACK = 0,
  PAVOK_BLUE = 1,
  PAVOK_GREEN = 2,
  PAVOK_CYAN = 3,
  PAVOK_RED = 4,
  PAVOK_MAGENTA = 5,
  PAVOK_BROWN = 6,
  PAVOK_WHITE = 7,
  PAVOK_GREY = 8,
  PAVOK_BRIGHT_BLUE = 9,
  PAVOK_BRIGHT_GREEN = 10,
  PAVOK_BRIGHT_CYAN = 11,
  PAVOK_BRIGHT_RED = 12,
  PAVOK_BRIGHT_MAGENTA = 13,
  PAVOK_YELLOW = 14,
  PAVOK_BRIGHT_WHITE = 15,
  PAVOK_BLINK = 16
};

/* The 80x25 screen, rows and columns from 1; texts are code page 437 bytes.
 * Rows, columns and colours are plain ints here, while the mouse routines of
 * PAVOKCOM.h take the int16_t of the common block. A cell from PavokKey goes to
 * PavokLocate as it is (int16_t widens to int); an int row or column going to
 * PavokLoc or PavokWin is narrowed: convert it with (int16_t) once it is known to
 * be a cell (1 to 25, 1 to 80), or -Wconversion warns. */
PAVOK_API void PavokClearScreen(void);
PAVOK_API void PavokSetColours(int fg, int bg);
PAVOK_API void PavokLocate(int row, int col);
PAVOK_API void PavokWrite(const char* text);
PAVOK_API void PavokWriteLine(const char* text);

/* The PC's text modes: 80x25 (the default), 80x43 (EGA), 80x50 (VGA) and 40x25.
 * PavokSetTextMode stands for the PC's mode set: the screen is cleared in the
 * current colours and the cursor goes to row 1, column 1; rows, columns, wrapping
 * and scrolling then follow the mode (the last row stays put when the rows above
 * scroll), and so does the mouse driver's virtual screen (8 pixels per cell:
 * x 0-639 and y 0-399 in 80x50, x 0-319 in 40x25), which the mode set resets as
 * function 0 does. The seven routines of PAVOKCOM.h keep their 80x25 ranges
 * (PavokLoc and PavokWin take rows 1 to 25); PavokInt33 reaches the whole mode.
 * Returns 0, or -1 for a size that is no text mode (nothing changes). It may be
 * called before PavokConsoleStart, and the mode stays when the console ends and
 * starts again. A terminal smaller than the mode shows the size notice with the
 * mode's size until it is large enough. PavokGetTextMode gives the mode now. */
PAVOK_API int PavokSetTextMode(int cols, int rows);
PAVOK_API void PavokGetTextMode(int* cols, int* rows);

/* Writes the key into key[0..1] and returns its length: 0 when no key waits, 1 for
 * an ordinary key, 2 for code 0 and a scan code (PAVOKKEY.h); -1 once the terminal
 * has hung up, when the program asked to be told (PavokOnHangup).
 *
 * The screen is drawn first. It returns at once when a key waits, or when the
 * program has just taken input or drawn. Otherwise it waits for input, so that a
 * loop that polls costs no CPU: until a key, a mouse report or a signal comes, or
 * the clock's shown second next changes (at most one second). After the second
 * changes, or the screen went out, polls do not wait until the program has read the
 * clock (at most a few polls), so a clock drawn from the same loop is never late.
 * A lone Esc is reported once nothing has followed it for 25 ms: over a slow link
 * the rest of a key's sequence may still be on its way.
 *
 * Input is read no faster than the program takes it: a paste of any length arrives
 * whole and in order, the rest waiting in the terminal. Keys typed while the program
 * takes none (it polls only the mouse, say) are kept up to 4096; beyond that they
 * are dropped, as the PC's full keyboard buffer dropped them. */
PAVOK_API int PavokPollKey(char key[2]);

/* The shift state, as the PC's keyboard service gave it (INT 16h function 02h):
 * the flag byte of PAVOKKEY.h's PAVOK_SHIFT_ bits, for Shift, Ctrl and Alt as the
 * latest key or mouse report taken in had them (a poll point takes input in). A
 * terminal sends no report for a modifier pressed alone, and does not say which
 * Shift: Shift is the left one. Caps Lock and Num Lock as the latest key reported
 * them, where the terminal reports them (kitty); Scroll Lock and Insert are 0. */
PAVOK_API int PavokShiftFlags(void);

/* Brings the terminal up to date now, for a program that draws in a loop of its own
 * and does not poll for input there; takes in no input and never waits. Returns 0,
 * or -1 when the console is not started. */
PAVOK_API int PavokFlush(void);

/* What a hang-up of the terminal, or the end of piped input, does. By default the
 * program ends there: the terminal is given back, and the process ends as the
 * hang-up signal ends it (SIGHUP; a shell shows status 129), or with status 0 when
 * the input ended without that signal (piped input at its end, SIGHUP blocked or
 * ignored). With PAVOK_HANGUP_REPORT the program is told instead: PavokPollKey
 * returns -1 and PavokNextEvent gives PAVOK_EVENT_HANGUP, once the keys that came
 * before are taken, and again on every later call; from then on the mouse routines
 * answer -1 (no mouse), output is discarded, the terminal is not written to again,
 * and the program's own code after its loop runs; later SIGHUPs are the same
 * hang-up and are ignored, unless the program has a handler of its own. */
#define PAVOK_HANGUP_EXIT 0
#define PAVOK_HANGUP_REPORT 1
PAVOK_API void PavokOnHangup(int action);

/* Esc at the size notice (a terminal smaller than 80x25). While the notice shows,
 * keys and clicks are held, and act in order once the screen fits again. By
 * default (PAVOK_NOTICE_ESC_KEY) a lone Esc is the program's key: what was held up
 * to it is handed on at once, and the program decides (an event program also gets
 * PAVOK_EVENT_RESIZE with fits 0). With PAVOK_NOTICE_ESC_END, Esc at the notice
 * ends the program with status 0 and the terminal given back, as pavokdem does.
 *
 * The library ends the process only where a program lets it: the default hang-up
 * (above; PAVOK_HANGUP_REPORT turns it off), PAVOK_NOTICE_ESC_END, and the signals
 * whose default action ends a process. */
#define PAVOK_NOTICE_ESC_KEY 0
#define PAVOK_NOTICE_ESC_END 1
PAVOK_API void PavokOnNoticeEsc(int action);

#ifdef __cplusplus
}
#endif

#endif /* PAVOKTRM_H */

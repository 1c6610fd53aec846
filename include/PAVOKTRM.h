/* PAVOKTRM: the console under Pavok's routines, for C and C++ programs.
 * PavokConsoleStart puts the terminal into the program's hands and installs the
 * terminal mouse driver; every exit path gives the terminal back. */
#ifndef PAVOKTRM_H
#define PAVOKTRM_H

#include "PAVOKDEF.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the console. On a terminal (TERM set and not "dumb"): raw input, hidden
 * cursor, mouse reporting, and the terminal mouse driver installed; returns 1.
 * Otherwise the screen is kept in memory and printed at the end, no mouse driver is
 * installed, and it returns 0. Returns -1 if the terminal cannot be set up. */
PAVOK_API int PavokConsoleStart(void);
/* Gives the terminal back (modes, mouse reporting off, cursor shown) or prints the
 * screen. Also run at exit. On SIGTERM, SIGHUP, SIGINT and SIGQUIT the terminal's
 * modes are given back before the signal ends the process. */
PAVOK_API void PavokConsoleEnd(void);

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
/* Never waits. Writes the key into key[0..1] and returns its length: 0 when no key
 * waits, 1 for an ordinary key, 2 for code 0 and a scan code. */
PAVOK_API int PavokPollKey(char key[2]);

#ifdef __cplusplus
}
#endif

#endif /* PAVOKTRM_H */

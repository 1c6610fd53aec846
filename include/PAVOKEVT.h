/* SPDX-License-Identifier: MIT */
/* PAVOKEVT: input as events, for programs with a loop of their own.
 *
 * PavokNextEvent hands out what the terminal sends, one event at a time and in
 * the order it came: keys (the same codes as PavokPollKey), mouse presses,
 * releases, motion and wheel steps, a change of the terminal's size, and a
 * hang-up. It is fed by the same input as PavokPollKey and the mouse routines:
 * a key is taken by whichever asks first, and a click seen here still counts
 * for the mouse driver (PavokKey's release data). Mouse events are reported from
 * the first call of PavokNextEvent, PavokWaitInput or PavokInputFd on.
 *
 * Motion is coalesced when the program is slower than the mouse; presses and
 * releases are never dropped or reordered. */
#ifndef PAVOKEVT_H
#define PAVOKEVT_H

#include "PAVOKDEF.h"
#include "PAVOKKEY.h"

#ifdef __cplusplus
extern "C" {
#endif

enum PavokEventType {
  PAVOK_EVENT_NONE = 0,
  PAVOK_EVENT_KEY = 1,     /* key, key_length */
  PAVOK_EVENT_PRESS = 2,   /* row, col, button, buttons */
  PAVOK_EVENT_RELEASE = 3, /* row, col, button, buttons */
  PAVOK_EVENT_MOTION = 4,  /* row, col, buttons */
  PAVOK_EVENT_WHEEL = 5,   /* row, col, wheel, buttons */
  PAVOK_EVENT_RESIZE = 6,  /* rows, cols, fits */
  PAVOK_EVENT_HANGUP = 7   /* the terminal is gone; see PavokOnHangup */
};

/* Mouse buttons, as bits: the button of a press or release, and the buttons held. */
#define PAVOK_BUTTON_LEFT 1
#define PAVOK_BUTTON_RIGHT 2
#define PAVOK_BUTTON_MIDDLE 4

typedef struct PavokEvent {
  int type;       /* PAVOK_EVENT_... */
  char key[2];    /* KEY: as PavokPollKey: one character, or 0 and a scan code */
  int key_length; /* KEY: 1 or 2 */
  int row, col;   /* mouse: the terminal's cell, from 1 (beyond 25 and 80 on a
                     larger terminal) */
  int button;     /* PRESS, RELEASE: the button's bit */
  int buttons;    /* mouse: the buttons held after the event, as bits */
  int wheel;      /* WHEEL: -1 away from the user (up), +1 towards (down) */
  int rows, cols; /* RESIZE: the terminal's size in cells */
  int fits;       /* RESIZE: 1 when the 80x25 screen fits and is shown */
} PavokEvent;

/* Waits up to timeout_ms (0: not at all, -1: without limit) for an event and
 * returns it in *ev: 1 when there is one, 0 when the time ran out, -1 when the
 * console is not started. The screen is brought up to date on the terminal first. */
PAVOK_API int PavokNextEvent(PavokEvent* ev, int timeout_ms);

/* The descriptor to watch (readable) in the program's own poll(), select() or
 * event loop; when it is readable, call PavokNextEvent(ev, 0) until it returns 0.
 * That call also brings the screen up to date: make it before each wait, so what
 * the program drew is shown while it waits. -1 when the console is not started or
 * has no input. */
PAVOK_API int PavokInputFd(void);

/* Sleeps until an event waits or timeout_ms passes (-1: without limit): 1 when one
 * waits, 0 when the time ran out, -1 when the console is not started. */
PAVOK_API int PavokWaitInput(int timeout_ms);

#ifdef __cplusplus
} /* extern "C" */

/* C++: the event by reference. */
inline int PavokNextEvent(PavokEvent& ev, int timeout_ms) { return PavokNextEvent(&ev, timeout_ms); }
#endif

#endif /* PAVOKEVT_H */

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
 * releases are never dropped or reordered.
 *
 * The struct's size and the place of each field are fixed from version 2 on:
 * later fields take the reserved space, which the library sets to 0, so a program
 * built with this header keeps working with a later library, and one built with a
 * later header reads 0 in fields this library does not fill. Reserved space rather
 * than a size the caller sets: the library fills the whole struct, so a program
 * sets nothing before the call, and `PavokEvent ev; PavokNextEvent(&ev, 0)` stays
 * right. */
#ifndef PAVOKEVT_H
#define PAVOKEVT_H

#include <stdint.h>

#include "PAVOKDEF.h"
#include "PAVOKKEY.h" /* PAVOK_MOD_ */

#ifdef __cplusplus
extern "C" {
#endif

enum PavokEventType {
  PAVOK_EVENT_NONE = 0,
  PAVOK_EVENT_KEY = 1,     /* key, key_length, modifiers */
  PAVOK_EVENT_PRESS = 2,   /* row, col, button, buttons, modifiers, clicks */
  PAVOK_EVENT_RELEASE = 3, /* row, col, button, buttons, modifiers */
  PAVOK_EVENT_MOTION = 4,  /* row, col, buttons, modifiers */
  PAVOK_EVENT_WHEEL = 5,   /* row, col, wheel or hwheel, buttons, modifiers */
  PAVOK_EVENT_RESIZE = 6,  /* rows, cols, fits */
  PAVOK_EVENT_HANGUP = 7   /* the terminal is gone; see PavokOnHangup */
};

/* Mouse buttons, as bits: the button of a press or release, and the buttons held.
 * FOURTH and FIFTH are the side buttons of mice that have them (back and forward,
 * the terminal's buttons 8 and 9); the mouse routines do not count them. */
#define PAVOK_BUTTON_LEFT 1
#define PAVOK_BUTTON_RIGHT 2
#define PAVOK_BUTTON_MIDDLE 4
#define PAVOK_BUTTON_FOURTH 8
#define PAVOK_BUTTON_FIFTH 16

/* The double-click interval by default, in milliseconds (PavokSetClickInterval). */
#define PAVOK_CLICK_INTERVAL 500

typedef struct PavokEvent {
  int type;       /* PAVOK_EVENT_... */
  char key[2];    /* KEY: as PavokPollKey: one character, or 0 and a scan code */
  int key_length; /* KEY: 1 or 2 */
  int row, col;   /* mouse: the terminal's cell, from 1 (beyond 25 and 80 on a
                     larger terminal) */
  int button;     /* PRESS, RELEASE: the button's bit */
  int buttons;    /* mouse: the buttons held after the event, as bits */
  int wheel;      /* WHEEL: -1 away from the user (up), +1 towards (down); 0 for
                     a step of the horizontal wheel */
  int rows, cols; /* RESIZE: the terminal's size in cells */
  int fits;       /* RESIZE: 1 when the 80x25 screen fits and is shown */
  /* From version 2. */
  int modifiers;    /* KEY and mouse: the PAVOK_MOD_ bits held with it, as far as
                       the terminal reports them */
  int clicks;       /* PRESS: 1, 2 or 3: a double or triple click when the press
                       before it was of the same button on the same cell at most
                       the click interval earlier; after 3 it is 1 again */
  int hwheel;       /* WHEEL: -1 left, +1 right for the horizontal wheel; 0 for
                       the vertical one */
  int64_t time_ms;  /* when the input was read, in milliseconds of a monotonic
                       clock (not the time of day): KEY and mouse events; RESIZE
                       and HANGUP when taken */
  int reserved[16]; /* 0: for fields of later versions */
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

/* The double-click interval: a press counts as the next click of the press before
 * it (clicks 2 or 3) when it comes at most ms milliseconds after it, with the same
 * button on the same cell. 0 to 10000 (0: every press is a single click); returns
 * 0, or -1 for a value out of that range, which leaves the interval as it was.
 * PAVOK_CLICK_INTERVAL (500) until set; it holds for the rest of the process. */
PAVOK_API int PavokSetClickInterval(int ms);
/* The double-click interval in milliseconds. */
PAVOK_API int PavokClickInterval(void);

/* Sleeps until an event waits or timeout_ms passes (-1: without limit): 1 when one
 * waits, 0 when the time ran out, -1 when the console is not started. */
PAVOK_API int PavokWaitInput(int timeout_ms);

#ifdef __cplusplus
} /* extern "C" */

/* C++: the event by reference. */
inline int PavokNextEvent(PavokEvent& ev, int timeout_ms) { return PavokNextEvent(&ev, timeout_ms); }
#endif

#endif /* PAVOKEVT_H */

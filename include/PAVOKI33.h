/* SPDX-License-Identifier: MIT */
/* PAVOKI33: the mouse driver's register interface, as the PC's interrupt 33h took it.
 *
 * A program ported from the PC loads the registers and calls PavokInt33 where it
 * called int86(0x33, &r, &r):
 *
 *   PavokRegs r = {0};
 *   r.x.ax = 3;
 *   PavokInt33(&r);
 *   buttons = r.x.bx & 7; x = r.x.cx; y = r.x.dx;
 *
 * The words are x.ax to x.es; h.al, h.ah, ... h.dl, h.dh are the bytes of AX to DX.
 * Where the PC passed a far pointer in ES:DX, a C program passes `handler` (an event
 * handler for functions 0Ch, 14h and 18h; 14h and 19h answer one there) or `buffer`
 * (the saved state of functions 16h and 17h, with its size in BX). The call goes
 * to the same driver as the seven routines of PAVOKCOM.h: both see one state.
 *
 * Handlers run at the library's poll points (a status call, a key poll, a wait for
 * input), in the program's own thread, never in a signal handler and never while a
 * handler runs. They get AX the condition bits, BX the buttons (BH the wheel steps),
 * CX and DX the position, SI and DI the mickeys of the motion. docs/PAVOK.DOC has
 * the table of functions. */
#ifndef PAVOKI33_H
#define PAVOKI33_H

#include <stdint.h>

#include "PAVOKDEF.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PavokRegs PavokRegs;

/* An event handler: called with the event's registers; what it changes is dropped. */
typedef void (*PavokMouseHandler)(PavokRegs* r);

struct PavokWordRegs {
  uint16_t ax, bx, cx, dx, si, di, es;
};

/* The low and high byte of each word, in the host's byte order. */
struct PavokByteRegs {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  uint8_t ah, al, bh, bl, ch, cl, dh, dl;
#else
  uint8_t al, ah, bl, bh, cl, ch, dl, dh;
#endif
};

struct PavokRegs {
  union {
    struct PavokWordRegs x;
    struct PavokByteRegs h;
  };
  PavokMouseHandler handler; /* where the PC took or gave ES:DX as a routine */
  void* buffer;              /* where the PC took ES:DX as a buffer; BX its size */
};

/* Results of PavokInt33. */
enum {
  PAVOK_INT33_DONE = 0,       /* a driver took the call; the registers hold its answer */
  PAVOK_INT33_NO_DRIVER = -1, /* no driver (or r is NULL): the registers are as they were */
};

/* Condition bits of an event handler's mask (0Ch, 14h) and of AX when it is called. */
enum {
  PAVOK_INT33_MOVE = 0x01,
  PAVOK_INT33_LEFT_DOWN = 0x02,
  PAVOK_INT33_LEFT_UP = 0x04,
  PAVOK_INT33_RIGHT_DOWN = 0x08,
  PAVOK_INT33_RIGHT_UP = 0x10,
  PAVOK_INT33_MIDDLE_DOWN = 0x20,
  PAVOK_INT33_MIDDLE_UP = 0x40,
  PAVOK_INT33_WHEEL = 0x80, /* after function 11h has been called */
  /* The shift keys of an alternate handler's mask (18h), in place of bits 5 to 7. */
  PAVOK_INT33_SHIFT = 0x20,
  PAVOK_INT33_CTRL = 0x40,
  PAVOK_INT33_ALT = 0x80,
};

/* Issues the mouse interrupt with the registers in r, and stores the answer there. */
PAVOK_API int PavokInt33(PavokRegs* r);

#ifdef __cplusplus
} /* extern "C" */

inline int PavokInt33(PavokRegs& r) { return PavokInt33(&r); }
#endif

#endif /* PAVOKI33_H */

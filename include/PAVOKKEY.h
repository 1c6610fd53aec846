/* SPDX-License-Identifier: MIT */
/* PAVOKKEY: the keys PavokPollKey reports, for C and C++.
 * An ordinary key is one character: its code page 437 code, Enter 13, Tab 9,
 * Backspace 8, Esc 27, Ctrl-A to Ctrl-Z 1 to 26, Ctrl-Enter 10, Ctrl-Backspace 127.
 * An extended key is two: code 0, then the PC scan code below, as the PC's
 * keyboard service (INT 16h function 10h) gave it with Shift, Ctrl and Alt.
 *
 * Codes above 127 are written as character constants ('\x85'), so that each is
 * the value a char holds, signed or unsigned: key[1] == PAVOK_SCAN_F11 and
 * switch (key[1]) { case PAVOK_SCAN_F11: ... } both work as written. The PC's
 * number is (unsigned char)PAVOK_SCAN_F11, 0x85.
 *
 * Where the PC has no code for a combination, the nearest one it has comes, and
 * the modifiers (PavokShiftFlags, an event's modifiers) say what was held: Alt
 * before Ctrl, Ctrl before Shift, so Ctrl+Shift+Right is Ctrl+Right and
 * Ctrl+Alt+X is Alt+X. Shift with the arrows, Home, End, PgUp, PgDn, Ins and Del
 * gives the plain code, as on the PC. */
#ifndef PAVOKKEY_H
#define PAVOKKEY_H

#define PAVOK_KEY_BACKSPACE 8
#define PAVOK_KEY_TAB 9
#define PAVOK_KEY_ENTER 13
#define PAVOK_KEY_ESC 27
#define PAVOK_KEY_CTRL_ENTER 10
#define PAVOK_KEY_CTRL_BACKSPACE 127

/* Modifier keys, as bits: held with a key or a mouse event. */
#define PAVOK_MOD_SHIFT 1
#define PAVOK_MOD_ALT 2
#define PAVOK_MOD_CTRL 4
/* The lock keys' states, where the terminal reports them with a key (the kitty
 * keyboard protocol does). */
#define PAVOK_MOD_CAPS_LOCK 64
#define PAVOK_MOD_NUM_LOCK 128

/* The shift state as PavokShiftFlags (PAVOKTRM.h) gives it: the flag byte of the
 * PC's keyboard service (INT 16h function 02h). A terminal does not say which
 * Shift was held: Shift is always the left one (test both, flags & 3, as PC
 * programs did). Caps Lock and Num Lock only where the terminal reports them
 * with a key; Scroll Lock and Insert never. */
#define PAVOK_SHIFT_RIGHT 0x01
#define PAVOK_SHIFT_LEFT 0x02
#define PAVOK_SHIFT_CTRL 0x04
#define PAVOK_SHIFT_ALT 0x08
#define PAVOK_SHIFT_SCROLL_LOCK 0x10
#define PAVOK_SHIFT_NUM_LOCK 0x20
#define PAVOK_SHIFT_CAPS_LOCK 0x40
#define PAVOK_SHIFT_INSERT 0x80

/* Scan codes, the second character of an extended key. */
enum PavokScanCode {
  PAVOK_SCAN_SHIFT_TAB = 15,
  PAVOK_SCAN_F1 = 59,
  PAVOK_SCAN_F2 = 60,
  PAVOK_SCAN_F3 = 61,
  PAVOK_SCAN_F4 = 62,
  PAVOK_SCAN_F5 = 63,
  PAVOK_SCAN_F6 = 64,
  PAVOK_SCAN_F7 = 65,
  PAVOK_SCAN_F8 = 66,
  PAVOK_SCAN_F9 = 67,
  PAVOK_SCAN_F10 = 68,
  PAVOK_SCAN_HOME = 71,
  PAVOK_SCAN_UP = 72,
  PAVOK_SCAN_PGUP = 73,
  PAVOK_SCAN_LEFT = 75,
  PAVOK_SCAN_RIGHT = 77,
  PAVOK_SCAN_END = 79,
  PAVOK_SCAN_DOWN = 80,
  PAVOK_SCAN_PGDN = 81,
  PAVOK_SCAN_INS = 82,
  PAVOK_SCAN_DEL = 83,
  PAVOK_SCAN_F11 = '\x85',
  PAVOK_SCAN_F12 = '\x86',
  /* Shift with F1-F12. */
  PAVOK_SCAN_SHIFT_F1 = 0x54,
  PAVOK_SCAN_SHIFT_F2 = 0x55,
  PAVOK_SCAN_SHIFT_F3 = 0x56,
  PAVOK_SCAN_SHIFT_F4 = 0x57,
  PAVOK_SCAN_SHIFT_F5 = 0x58,
  PAVOK_SCAN_SHIFT_F6 = 0x59,
  PAVOK_SCAN_SHIFT_F7 = 0x5A,
  PAVOK_SCAN_SHIFT_F8 = 0x5B,
  PAVOK_SCAN_SHIFT_F9 = 0x5C,
  PAVOK_SCAN_SHIFT_F10 = 0x5D,
  PAVOK_SCAN_SHIFT_F11 = '\x87',
  PAVOK_SCAN_SHIFT_F12 = '\x88',
  /* Ctrl with F1-F12. */
  PAVOK_SCAN_CTRL_F1 = 0x5E,
  PAVOK_SCAN_CTRL_F2 = 0x5F,
  PAVOK_SCAN_CTRL_F3 = 0x60,
  PAVOK_SCAN_CTRL_F4 = 0x61,
  PAVOK_SCAN_CTRL_F5 = 0x62,
  PAVOK_SCAN_CTRL_F6 = 0x63,
  PAVOK_SCAN_CTRL_F7 = 0x64,
  PAVOK_SCAN_CTRL_F8 = 0x65,
  PAVOK_SCAN_CTRL_F9 = 0x66,
  PAVOK_SCAN_CTRL_F10 = 0x67,
  PAVOK_SCAN_CTRL_F11 = '\x89',
  PAVOK_SCAN_CTRL_F12 = '\x8A',
  /* Alt with F1-F12. */
  PAVOK_SCAN_ALT_F1 = 0x68,
  PAVOK_SCAN_ALT_F2 = 0x69,
  PAVOK_SCAN_ALT_F3 = 0x6A,
  PAVOK_SCAN_ALT_F4 = 0x6B,
  PAVOK_SCAN_ALT_F5 = 0x6C,
  PAVOK_SCAN_ALT_F6 = 0x6D,
  PAVOK_SCAN_ALT_F7 = 0x6E,
  PAVOK_SCAN_ALT_F8 = 0x6F,
  PAVOK_SCAN_ALT_F9 = 0x70,
  PAVOK_SCAN_ALT_F10 = 0x71,
  PAVOK_SCAN_ALT_F11 = '\x8B',
  PAVOK_SCAN_ALT_F12 = '\x8C',
  /* Ctrl with the arrows, Home, End, PgUp, PgDn, Ins, Del and Tab. */
  PAVOK_SCAN_CTRL_LEFT = 0x73,
  PAVOK_SCAN_CTRL_RIGHT = 0x74,
  PAVOK_SCAN_CTRL_END = 0x75,
  PAVOK_SCAN_CTRL_PGDN = 0x76,
  PAVOK_SCAN_CTRL_HOME = 0x77,
  PAVOK_SCAN_CTRL_PGUP = '\x84',
  PAVOK_SCAN_CTRL_UP = '\x8D',
  PAVOK_SCAN_CTRL_DOWN = '\x91',
  PAVOK_SCAN_CTRL_INS = '\x92',
  PAVOK_SCAN_CTRL_DEL = '\x93',
  PAVOK_SCAN_CTRL_TAB = '\x94',
  /* Alt with the arrows, Home, End, PgUp, PgDn, Ins, Del, Tab, Enter,
   * Backspace and Esc. */
  PAVOK_SCAN_ALT_HOME = '\x97',
  PAVOK_SCAN_ALT_UP = '\x98',
  PAVOK_SCAN_ALT_PGUP = '\x99',
  PAVOK_SCAN_ALT_LEFT = '\x9B',
  PAVOK_SCAN_ALT_RIGHT = '\x9D',
  PAVOK_SCAN_ALT_END = '\x9F',
  PAVOK_SCAN_ALT_DOWN = '\xA0',
  PAVOK_SCAN_ALT_PGDN = '\xA1',
  PAVOK_SCAN_ALT_INS = '\xA2',
  PAVOK_SCAN_ALT_DEL = '\xA3',
  PAVOK_SCAN_ALT_TAB = '\xA5',
  PAVOK_SCAN_ALT_ENTER = 0x1C,
  PAVOK_SCAN_ALT_BACKSPACE = 0x0E,
  PAVOK_SCAN_ALT_ESC = 0x01,
  /* Alt with the digits of the top row, - and =. */
  PAVOK_SCAN_ALT_1 = 0x78,
  PAVOK_SCAN_ALT_2 = 0x79,
  PAVOK_SCAN_ALT_3 = 0x7A,
  PAVOK_SCAN_ALT_4 = 0x7B,
  PAVOK_SCAN_ALT_5 = 0x7C,
  PAVOK_SCAN_ALT_6 = 0x7D,
  PAVOK_SCAN_ALT_7 = 0x7E,
  PAVOK_SCAN_ALT_8 = 0x7F,
  PAVOK_SCAN_ALT_9 = '\x80',
  PAVOK_SCAN_ALT_0 = '\x81',
  PAVOK_SCAN_ALT_MINUS = '\x82',
  PAVOK_SCAN_ALT_EQUALS = '\x83',
  /* Alt with the punctuation keys: the key's scan code, as for a letter. */
  PAVOK_SCAN_ALT_LEFT_BRACKET = 0x1A,
  PAVOK_SCAN_ALT_RIGHT_BRACKET = 0x1B,
  PAVOK_SCAN_ALT_SEMICOLON = 0x27,
  PAVOK_SCAN_ALT_QUOTE = 0x28,
  PAVOK_SCAN_ALT_BACKQUOTE = 0x29,
  PAVOK_SCAN_ALT_BACKSLASH = 0x2B,
  PAVOK_SCAN_ALT_COMMA = 0x33,
  PAVOK_SCAN_ALT_PERIOD = 0x34,
  PAVOK_SCAN_ALT_SLASH = 0x35,
  /* Alt with a letter: the letter key's scan code. */
  PAVOK_SCAN_ALT_Q = 16,
  PAVOK_SCAN_ALT_W = 17,
  PAVOK_SCAN_ALT_E = 18,
  PAVOK_SCAN_ALT_R = 19,
  PAVOK_SCAN_ALT_T = 20,
  PAVOK_SCAN_ALT_Y = 21,
  PAVOK_SCAN_ALT_U = 22,
  PAVOK_SCAN_ALT_I = 23,
  PAVOK_SCAN_ALT_O = 24,
  PAVOK_SCAN_ALT_P = 25,
  PAVOK_SCAN_ALT_A = 30,
  PAVOK_SCAN_ALT_S = 31,
  PAVOK_SCAN_ALT_D = 32,
  PAVOK_SCAN_ALT_F = 33,
  PAVOK_SCAN_ALT_G = 34,
  PAVOK_SCAN_ALT_H = 35,
  PAVOK_SCAN_ALT_J = 36,
  PAVOK_SCAN_ALT_K = 37,
  PAVOK_SCAN_ALT_L = 38,
  PAVOK_SCAN_ALT_Z = 44,
  PAVOK_SCAN_ALT_X = 45,
  PAVOK_SCAN_ALT_C = 46,
  PAVOK_SCAN_ALT_V = 47,
  PAVOK_SCAN_ALT_B = 48,
  PAVOK_SCAN_ALT_N = 49,
  PAVOK_SCAN_ALT_M = 50
};

#endif /* PAVOKKEY_H */

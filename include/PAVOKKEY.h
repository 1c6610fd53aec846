/* SPDX-License-Identifier: MIT */
/* PAVOKKEY: the keys PavokPollKey reports, for C and C++.
 * An ordinary key is one character: its code page 437 code, Enter 13, Tab 9,
 * Backspace 8, Esc 27, Ctrl-A to Ctrl-Z 1 to 26. An extended key is two: code 0,
 * then the PC scan code below. */
#ifndef PAVOKKEY_H
#define PAVOKKEY_H

#define PAVOK_KEY_BACKSPACE 8
#define PAVOK_KEY_TAB 9
#define PAVOK_KEY_ENTER 13
#define PAVOK_KEY_ESC 27

/* Modifier keys, as bits: held with a key or a mouse event. */
#define PAVOK_MOD_SHIFT 1
#define PAVOK_MOD_ALT 2
#define PAVOK_MOD_CTRL 4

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
  PAVOK_SCAN_F11 = 133,
  PAVOK_SCAN_F12 = 134,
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

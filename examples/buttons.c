/* SPDX-License-Identifier: MIT */
/* buttons: two buttons that behave as buttons do, driven by events.
 *
 * A press on a button shows it pressed (reverse video); dragging off it lets it go
 * up, back on presses it again; releasing on it activates it, releasing elsewhere
 * cancels. Tab and Shift-Tab move the focus (the double frame), Enter or Space
 * activate the focused button, Esc ends. OK counts its activations, Quit ends.
 * While nothing happens the program sleeps in PavokNextEvent and counts the idle
 * seconds on the bottom row. */
#include <PAVOKCOM.h>
#include <PAVOKEVT.h>
#include <PAVOKKEY.h>
#include <PAVOKTRM.h>
#include <stdio.h>

enum { BUTTON_OK, BUTTON_QUIT, BUTTON_COUNT, NO_BUTTON = -1 };

#define BUTTON_TOP 8 /* both boxes take rows 8 to 10 */
#define BUTTON_HEIGHT 3
#define BUTTON_WIDTH 12
#define MESSAGE_ROW 13
#define IDLE_WAIT_MS 1000

static const int button_left[BUTTON_COUNT] = {24, 46};
static const char* const button_label[BUTTON_COUNT] = {"    OK    ", "   Quit   "};

struct Buttons {
  int focus;   /* the button Enter and Space activate */
  int pressed; /* the button the left press went down on, or NO_BUTTON */
  int armed;   /* the pointer is still on the pressed button */
  int count;   /* OK's activations */
  int idle;    /* seconds without input */
  int done;
};

static int Inside(int button, int row, int col) {
  return row >= BUTTON_TOP && row < BUTTON_TOP + BUTTON_HEIGHT && col >= button_left[button] &&
         col < button_left[button] + BUTTON_WIDTH;
}

static int ButtonAt(int row, int col) {
  for (int b = 0; b < BUTTON_COUNT; ++b)
    if (Inside(b, row, col)) return b;
  return NO_BUTTON;
}

/* A box's top or bottom: a corner, the line across, the other corner. */
static void BoxRow(int row, int col, char left, char across, char right) {
  char text[BUTTON_WIDTH + 1];
  text[0] = left;
  for (int i = 1; i < BUTTON_WIDTH - 1; ++i) text[i] = across;
  text[BUTTON_WIDTH - 1] = right;
  text[BUTTON_WIDTH] = '\0';
  PavokLocate(row, col);
  PavokWrite(text);
}

/* Code page 437 frames: single lines, or double for the focused button. */
static void DrawButton(const struct Buttons* s, int b) {
  const int focused = s->focus == b;
  const int lit = s->pressed == b && s->armed;
  const char across = focused ? '\xCD' : '\xC4';
  const int col = button_left[b];
  if (lit) PavokSetColours(PAVOK_BLACK, PAVOK_WHITE);
  BoxRow(BUTTON_TOP, col, focused ? '\xC9' : '\xDA', across, focused ? '\xBB' : '\xBF');
  PavokLocate(BUTTON_TOP + 1, col);
  PavokWrite(focused ? "\xBA" : "\xB3");
  PavokWrite(button_label[b]);
  PavokWrite(focused ? "\xBA" : "\xB3");
  BoxRow(BUTTON_TOP + 2, col, focused ? '\xC8' : '\xC0', across, focused ? '\xBC' : '\xD9');
  PavokSetColours(PAVOK_WHITE, PAVOK_BLACK);
}

static void DrawButtons(const struct Buttons* s) {
  for (int b = 0; b < BUTTON_COUNT; ++b) DrawButton(s, b);
}

static void DrawIdle(const struct Buttons* s) {
  char line[32];
  snprintf(line, sizeof line, "Idle %d s     ", s->idle);
  PavokLocate(25, 1);
  PavokWrite(line);
}

static void Activate(struct Buttons* s, int b) {
  char line[48];
  if (b == BUTTON_QUIT) {
    s->done = 1;
    return;
  }
  ++s->count;
  snprintf(line, sizeof line, "OK pressed %d time%s.     ", s->count, s->count == 1 ? "" : "s");
  PavokLocate(MESSAGE_ROW, button_left[BUTTON_OK]);
  PavokWrite(line);
}

static void TakeKey(struct Buttons* s, const PavokEvent* ev) {
  const int extended = ev->key_length == 2 && ev->key[0] == 0;
  if (extended) {
    if (ev->key[1] == PAVOK_SCAN_SHIFT_TAB) s->focus = (s->focus + 1) % BUTTON_COUNT;
  } else if (ev->key[0] == PAVOK_KEY_ESC) {
    s->done = 1;
  } else if (ev->key[0] == PAVOK_KEY_TAB) {
    s->focus = (s->focus + 1) % BUTTON_COUNT;
  } else if (ev->key[0] == PAVOK_KEY_ENTER || ev->key[0] == ' ') {
    Activate(s, s->focus);
  }
}

/* Only the left button works a button. */
static void TakeMouse(struct Buttons* s, const PavokEvent* ev) {
  if (ev->type == PAVOK_EVENT_PRESS && ev->button == PAVOK_BUTTON_LEFT && s->pressed == NO_BUTTON) {
    s->pressed = ButtonAt(ev->row, ev->col);
    s->armed = s->pressed != NO_BUTTON;
    if (s->pressed != NO_BUTTON) s->focus = s->pressed;
  } else if (ev->type == PAVOK_EVENT_MOTION && s->pressed != NO_BUTTON) {
    s->armed = Inside(s->pressed, ev->row, ev->col);
  } else if (ev->type == PAVOK_EVENT_RELEASE && ev->button == PAVOK_BUTTON_LEFT && s->pressed != NO_BUTTON) {
    const int b = s->pressed;
    const int activate = Inside(b, ev->row, ev->col);
    s->pressed = NO_BUTTON;
    s->armed = 0;
    DrawButtons(s);
    if (activate) Activate(s, b);
  }
}

int main(void) {
  struct Buttons s = {BUTTON_OK, NO_BUTTON, 0, 0, 0, 0};
  int16_t ck, buttons;
  PavokEvent ev;

  if (PavokConsoleStart() < 0) {
    fprintf(stderr, "buttons: cannot set up the terminal\n");
    return 1;
  }
  PavokOnHangup(PAVOK_HANGUP_REPORT); /* a hang-up ends the loop below */
  PavokClearScreen();
  PavokInt(&ck, &buttons);
  PavokLocate(2, 3);
  PavokWrite("Click a button, or Tab to another and press Enter or Space. Esc ends.");
  DrawButtons(&s);
  DrawIdle(&s);
  if (ck == -1) PavokSet(1); /* the mouse cursor, when there is a mouse */
  while (!s.done) {
    const int got = PavokNextEvent(&ev, IDLE_WAIT_MS);
    if (got < 0 || (got == 1 && ev.type == PAVOK_EVENT_HANGUP)) break;
    if (got == 0) {
      ++s.idle;
    } else {
      s.idle = 0;
      if (ev.type == PAVOK_EVENT_KEY) TakeKey(&s, &ev);
      else TakeMouse(&s, &ev);
      DrawButtons(&s);
    }
    DrawIdle(&s);
  }
  if (ck == -1) PavokSet(0);
  PavokConsoleEnd();
  return 0;
}

/* SPDX-License-Identifier: MIT */
/* Extended keys with codes above 127 compared with their constants as the manual
 * pages teach, key[1] == PAVOK_SCAN_F11 and a switch on key[1]: built as C and as
 * C++, each with char signed and unsigned. The keys come through PavokPollKey from
 * piped input, as a terminal would send them. */
#include <PAVOKKEY.h>
#include <PAVOKTRM.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

struct Expected {
  const char* name;
  int code; /* the constant under test */
};

/* In the order of the bytes below. */
static const struct Expected kExpected[] = {
    {"F11", PAVOK_SCAN_F11},           {"F12", PAVOK_SCAN_F12},         {"Shift+F11", PAVOK_SCAN_SHIFT_F11},
    {"Ctrl+F12", PAVOK_SCAN_CTRL_F12}, {"Ctrl+Up", PAVOK_SCAN_CTRL_UP}, {"Ctrl+PgUp", PAVOK_SCAN_CTRL_PGUP},
    {"Alt+9", PAVOK_SCAN_ALT_9},       {"Alt+Tab", PAVOK_SCAN_ALT_TAB}, {"Alt+PgDn", PAVOK_SCAN_ALT_PGDN},
};
static const char kBytes[] =
    "\033[23~\033[24~\033[23;2~\033[24;5~\033[1;5A\033[5;5~\033"
    "9\033\t\033[6;3~";

/* The switch a program writes: the name of the case key[1] lands in. */
static const char* CaseOf(char code) {
  switch (code) {
    case PAVOK_SCAN_F11: return "F11";
    case PAVOK_SCAN_F12: return "F12";
    case PAVOK_SCAN_SHIFT_F11: return "Shift+F11";
    case PAVOK_SCAN_CTRL_F12: return "Ctrl+F12";
    case PAVOK_SCAN_CTRL_UP: return "Ctrl+Up";
    case PAVOK_SCAN_CTRL_PGUP: return "Ctrl+PgUp";
    case PAVOK_SCAN_ALT_9: return "Alt+9";
    case PAVOK_SCAN_ALT_TAB: return "Alt+Tab";
    case PAVOK_SCAN_ALT_PGDN: return "Alt+PgDn";
    default: return "none";
  }
}

int main(void) {
  const size_t count = sizeof kExpected / sizeof kExpected[0];
  size_t i = 0;
  int failures = 0;
  int fds[2];
  char key[2];
  if (pipe(fds) != 0 || dup2(fds[0], 0) < 0) return 2;
  if (write(fds[1], kBytes, sizeof kBytes - 1) != (ssize_t)(sizeof kBytes - 1)) return 2;
  close(fds[1]);
  close(fds[0]);
  PavokOnHangup(PAVOK_HANGUP_REPORT);
  if (PavokConsoleStart() != 0) return 2;
  for (;;) {
    const int n = PavokPollKey(key);
    if (n < 0) break;
    if (n == 0) continue;
    if (i == count) {
      fprintf(stderr, "an extra key\n");
      ++failures;
      break;
    }
    if (!(n == 2 && key[0] == 0 && key[1] == kExpected[i].code)) {
      fprintf(stderr, "%s: key[1] == its constant is false (got %d characters, %d)\n", kExpected[i].name, n,
              (int)key[1]);
      ++failures;
    }
    if (strcmp(CaseOf(key[1]), kExpected[i].name) != 0) {
      fprintf(stderr, "%s: the switch took case %s\n", kExpected[i].name, CaseOf(key[1]));
      ++failures;
    }
    ++i;
  }
  PavokConsoleEnd();
  if (i != count) {
    fprintf(stderr, "%u keys of %u came\n", (unsigned)i, (unsigned)count);
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

/* The benchmark's reference: an ncurses program that draws the same 80x25 screen
 * and clock as the demo's menu, and waits for input with a 20 ms timeout, as such a
 * program is commonly written. The terminal benchmark runs it beside pavokdem.
 *
 * Usage: pavok_bench_reference SCREEN-FILE   (25 lines of UTF-8 text; Esc ends it) */
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

static void DrawClock(void) {
  char date[16], clock[16];
  time_t now = time(NULL);
  struct tm local;
  localtime_r(&now, &local);
  strftime(date, sizeof date, "%m-%d-%Y", &local);
  strftime(clock, sizeof clock, "%H:%M:%S", &local);
  mvaddstr(1, 1, date);
  mvaddstr(1, 71, clock);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s SCREEN-FILE\n", argv[0]);
    return 2;
  }
  FILE* screen = fopen(argv[1], "r");
  if (!screen) {
    perror(argv[1]);
    return 1;
  }
  if (!setlocale(LC_ALL, "C.UTF-8")) setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, NULL);
  char line[1024];
  for (int row = 0; row < 25 && fgets(line, sizeof line, screen); ++row) {
    line[strcspn(line, "\n")] = '\0';
    mvaddstr(row, 0, line);
  }
  fclose(screen);
  timeout(20);
  for (;;) {
    DrawClock();
    refresh();
    int key = getch();
    if (key == 27) break;
  }
  endwin();
  return 0;
}

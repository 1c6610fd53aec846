/* SPDX-License-Identifier: MIT */
/* A program of the end-to-end tests: uses the console and events as an application
 * would, and writes what it sees, one line each, to the log file named by its
 * second argument. Its first argument picks what it does. */
#include <PAVOKCOM.h>
#include <PAVOKEVT.h>
#include <PAVOKTRM.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

static FILE* log_file;

static void Log(const char* line) {
  fputs(line, log_file);
  fputc('\n', log_file);
  fflush(log_file);
}

static void LogEvent(const PavokEvent* ev) {
  char line[96];
  switch (ev->type) {
    case PAVOK_EVENT_KEY:
      if (ev->key_length == 2)
        snprintf(line, sizeof line, "key 0 %d", (unsigned char)ev->key[1]);
      else
        snprintf(line, sizeof line, "key %d", (unsigned char)ev->key[0]);
      break;
    case PAVOK_EVENT_PRESS:
      snprintf(line, sizeof line, "press %d %d %d held %d", ev->button, ev->row, ev->col, ev->buttons);
      break;
    case PAVOK_EVENT_RELEASE:
      snprintf(line, sizeof line, "release %d %d %d held %d", ev->button, ev->row, ev->col, ev->buttons);
      break;
    case PAVOK_EVENT_MOTION: snprintf(line, sizeof line, "motion %d %d held %d", ev->row, ev->col, ev->buttons); break;
    case PAVOK_EVENT_WHEEL: snprintf(line, sizeof line, "wheel %d %d %d", ev->wheel, ev->row, ev->col); break;
    case PAVOK_EVENT_RESIZE: snprintf(line, sizeof line, "resize %d %d fits %d", ev->rows, ev->cols, ev->fits); break;
    case PAVOK_EVENT_HANGUP: snprintf(line, sizeof line, "hangup"); break;
    default: snprintf(line, sizeof line, "event %d", ev->type); break;
  }
  Log(line);
}

/* Events until the key q, or a hang-up. */
static int Events(void) {
  PavokOnHangup(PAVOK_HANGUP_REPORT);
  PavokWriteLine("events");
  for (;;) {
    PavokEvent ev;
    int got = PavokNextEvent(&ev, 5000);
    if (got < 0) return 2;
    if (got == 0) {
      Log("timeout");
      continue;
    }
    LogEvent(&ev);
    if (ev.type == PAVOK_EVENT_HANGUP || (ev.type == PAVOK_EVENT_KEY && ev.key[0] == 'q')) return 0;
  }
}

/* The program's own poll() on the input descriptor, until the key q. */
static int Descriptor(void) {
  PavokWriteLine("descriptor");
  struct pollfd fd = {PavokInputFd(), POLLIN, 0};
  if (fd.fd < 0) return 2;
  for (;;) {
    PavokEvent ev;
    int n;
    /* What came is taken, and the screen brought up to date, before each wait. */
    while (PavokNextEvent(&ev, 0) == 1) {
      LogEvent(&ev);
      if (ev.type == PAVOK_EVENT_KEY && ev.key[0] == 'q') return 0;
    }
    n = poll(&fd, 1, 10000);
    Log(n > 0 ? "readable" : "poll timeout");
  }
}

static void OnInterrupt(int sig) {
  struct termios now;
  char line[64];
  (void)sig;
  tcgetattr(0, &now);
  snprintf(line, sizeof line, "interrupt echo %d icanon %d", (now.c_lflag & ECHO) != 0, (now.c_lflag & ICANON) != 0);
  Log(line);
  _exit(7);
}

/* A blocking read of the program's own while the console runs. */
static int BlockingRead(void) {
  char c = 0, key[2];
  char line[64];
  ssize_t n;
  PavokWriteLine("reading");
  PavokPollKey(key); /* shows the screen */
  Log("reading");
  n = read(0, &c, 1);
  snprintf(line, sizeof line, "read %d %s %c", (int)n, n < 0 ? strerror(errno) : "ok", n > 0 ? c : '-');
  Log(line);
  return 0;
}

/* PavokPollKey until the hang-up, then the routines and the code after the loop. */
static int HangUp(void) {
  char key[2];
  int16_t ck, buttons, mk = 0, prow = 0, pcol = 0, rrow = 0, rcol = 0;
  char line[64];
  int got;
  PavokOnHangup(PAVOK_HANGUP_REPORT);
  PavokInt(&ck, &buttons);
  PavokWriteLine("polling");
  while ((got = PavokPollKey(key)) >= 0) {
  }
  Log("hangup seen");
  PavokKey(&mk, &prow, &pcol, &rrow, &rcol);
  snprintf(line, sizeof line, "after the loop: PavokKey rc %d", Pavok.PavokComRC);
  Log(line);
  return 0;
}

int main(int argc, char** argv) {
  int status = 2;
  if (argc < 3 || !(log_file = fopen(argv[2], "a"))) return 2;
  if (strcmp(argv[1], "interrupt") == 0) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnInterrupt;
    sigaction(SIGINT, &sa, NULL);
  }
  if (PavokConsoleStart() < 0) return 2;
  Log("started");
  if (strcmp(argv[1], "events") == 0) status = Events();
  if (strcmp(argv[1], "descriptor") == 0) status = Descriptor();
  if (strcmp(argv[1], "read") == 0) status = BlockingRead();
  if (strcmp(argv[1], "hangup") == 0) status = HangUp();
  if (strcmp(argv[1], "interrupt") == 0) {
    char key[2];
    PavokWriteLine("waiting");
    for (;;) PavokPollKey(key);
  }
  Log("ended");
  PavokConsoleEnd();
  return status;
}

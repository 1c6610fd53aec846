/* SPDX-License-Identifier: MIT */
/* A program of the end-to-end tests: uses the console and events as an application
 * would, and writes what it sees, one line each, to the log file named by its
 * second argument. Its first argument picks what it does. */
#include <PAVOKCOM.h>
#include <PAVOKEVT.h>
#include <PAVOKTRM.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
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
      if (ev->key_length == 2) snprintf(line, sizeof line, "key 0 %d", (unsigned char)ev->key[1]);
      else snprintf(line, sizeof line, "key %d", (unsigned char)ev->key[0]);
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

/* Events with what they carry (modifiers, click counts, the horizontal wheel), with
 * the double-click interval at interval_ms (0: the default), until the key q. */
static int Clicks(int interval_ms) {
  char line[96];
  if (interval_ms > 0 && PavokSetClickInterval(interval_ms) != 0) return 2;
  snprintf(line, sizeof line, "interval %d", PavokClickInterval());
  Log(line);
  PavokWriteLine("clicks");
  for (;;) {
    PavokEvent ev;
    int got = PavokNextEvent(&ev, 5000);
    if (got < 0) return 2;
    if (got == 0) continue;
    switch (ev.type) {
      case PAVOK_EVENT_PRESS:
        snprintf(line, sizeof line, "press %d %d %d clicks %d mods %d", ev.button, ev.row, ev.col, ev.clicks,
                 ev.modifiers);
        break;
      case PAVOK_EVENT_RELEASE:
        snprintf(line, sizeof line, "release %d %d %d mods %d", ev.button, ev.row, ev.col, ev.modifiers);
        break;
      case PAVOK_EVENT_WHEEL:
        snprintf(line, sizeof line, "wheel %d hwheel %d mods %d", ev.wheel, ev.hwheel, ev.modifiers);
        break;
      case PAVOK_EVENT_KEY:
        if (ev.key_length == 2) snprintf(line, sizeof line, "key 0 %d mods %d", (unsigned char)ev.key[1], ev.modifiers);
        else snprintf(line, sizeof line, "key %d mods %d", (unsigned char)ev.key[0], ev.modifiers);
        break;
      default: line[0] = 0; break;
    }
    if (line[0]) Log(line);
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
  PavokOnHangup(PAVOK_HANGUP_REPORT);
  PavokInt(&ck, &buttons);
  PavokWriteLine("polling");
  while (PavokPollKey(key) >= 0) {
  }
  Log("hangup seen");
  PavokKey(&mk, &prow, &pcol, &rrow, &rcol);
  snprintf(line, sizeof line, "after the loop: PavokKey rc %d", Pavok.PavokComRC);
  Log(line);
  return 0;
}

/* The keys of a long paste: the letters a to z over and over, then '!'. */
static int Expected(long i) { return 'a' + (int)(i % 26); }

/* Counts what arrives of a paste and whether it came whole and in order. */
struct Tally {
  long keys, presses, releases, broken_at;
};

static int TallyKey(struct Tally* t, int key) {
  if (key == '!') return 1;
  if (t->broken_at < 0 && key != Expected(t->keys)) t->broken_at = t->keys;
  ++t->keys;
  return 0;
}

static int TallyEvent(struct Tally* t, const PavokEvent* ev) {
  if (ev->type == PAVOK_EVENT_PRESS) ++t->presses;
  if (ev->type == PAVOK_EVENT_RELEASE) ++t->releases;
  if (ev->type == PAVOK_EVENT_HANGUP) return 1;
  return ev->type == PAVOK_EVENT_KEY && ev->key_length == 1 && TallyKey(t, (unsigned char)ev->key[0]);
}

static void LogTally(const struct Tally* t) {
  char line[128];
  snprintf(line, sizeof line, "keys %ld presses %ld releases %ld %s %ld", t->keys, t->presses, t->releases,
           t->broken_at < 0 ? "in order" : "broken at", t->broken_at);
  Log(line);
}

/* A paste taken by a PavokPollKey loop. */
static int CountKeys(void) {
  struct Tally t = {0, 0, 0, -1};
  char key[2];
  int n;
  PavokWriteLine("counting");
  while ((n = PavokPollKey(key)) >= 0)
    if (n == 1 && TallyKey(&t, (unsigned char)key[0])) break;
  LogTally(&t);
  return 0;
}

/* The same by PavokNextEvent with a timeout, clicks counted too. */
static int CountEvents(void) {
  struct Tally t = {0, 0, 0, -1};
  PavokEvent ev;
  int got;
  PavokWriteLine("counting");
  while ((got = PavokNextEvent(&ev, 100)) >= 0)
    if (got == 1 && TallyEvent(&t, &ev)) break;
  LogTally(&t);
  return 0;
}

/* The same in the program's own poll() on the input descriptor. */
static int CountDescriptor(void) {
  struct Tally t = {0, 0, 0, -1};
  struct pollfd fd = {PavokInputFd(), POLLIN, 0};
  PavokEvent ev;
  PavokWriteLine("counting");
  if (fd.fd < 0) return 2;
  for (;;) {
    while (PavokNextEvent(&ev, 0) == 1)
      if (TallyEvent(&t, &ev)) {
        LogTally(&t);
        return 0;
      }
    poll(&fd, 1, -1);
  }
}

/* Each key logged as it is taken by PavokPollKey, until q. */
static int Keys(void) {
  char key[2], line[32];
  int n;
  PavokWriteLine("keys");
  while ((n = PavokPollKey(key)) >= 0) {
    if (n == 0) continue;
    snprintf(line, sizeof line, n == 2 ? "key 0 %d" : "key %d", (unsigned char)key[n - 1]);
    Log(line);
    if (n == 1 && key[0] == 'q') return 0;
  }
  Log("hangup");
  return 0;
}

/* A loop that draws a frame each 300 ms and reads no clock: each frame is sent by
 * PavokPollKey, or with "flush" by PavokFlush alone. */
static int Frames(int flush) {
  char key[2], text[32];
  int frame;
  for (frame = 1; frame <= 10; ++frame) {
    snprintf(text, sizeof text, "frame %03d", frame);
    PavokLocate(1, 1);
    PavokWrite(text);
    if (flush) PavokFlush();
    else PavokPollKey(key);
    usleep(300000);
  }
  Log("drawn");
  return 0;
}

/* Text on rows 1 to 3, the cursor back at the top: where does the end leave it? */
static int EndCursor(void) {
  PavokWriteLine("one");
  PavokWriteLine("two");
  PavokWriteLine("three");
  PavokLocate(1, 1);
  return 0;
}

int main(int argc, char** argv) {
  int status = 2;
  int log_fd;
  if (argc < 3) return 2;
  /* Above the standard streams, which a test may have closed. */
  log_fd = open(argv[2], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (log_fd >= 0 && log_fd < 3) {
    int high = fcntl(log_fd, F_DUPFD_CLOEXEC, 3);
    close(log_fd);
    log_fd = high;
  }
  if (log_fd < 0 || !(log_file = fdopen(log_fd, "a"))) return 2;
  if (strcmp(argv[1], "interrupt") == 0) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnInterrupt;
    sigaction(SIGINT, &sa, NULL);
  }
  /* PROBE_REPORT in the environment: the program asks to hear of a hang-up. */
  if (getenv("PROBE_REPORT")) PavokOnHangup(PAVOK_HANGUP_REPORT);
  /* PROBE_TTY: the console on the controlling terminal, whatever the streams are. */
  if ((getenv("PROBE_TTY") ? PavokConsoleStartTty() : PavokConsoleStart()) < 0) return 2;
  Log("started");
  if (strcmp(argv[1], "events") == 0) status = Events();
  if (strcmp(argv[1], "descriptor") == 0) status = Descriptor();
  if (strcmp(argv[1], "clicks") == 0) status = Clicks(0);
  if (strcmp(argv[1], "clicks-1000") == 0) status = Clicks(1000);
  if (strcmp(argv[1], "read") == 0) status = BlockingRead();
  if (strcmp(argv[1], "hangup") == 0) status = HangUp();
  if (strcmp(argv[1], "count") == 0) status = CountKeys();
  if (strcmp(argv[1], "count-events") == 0) status = CountEvents();
  if (strcmp(argv[1], "count-fd") == 0) status = CountDescriptor();
  if (strcmp(argv[1], "keys") == 0) status = Keys();
  if (strcmp(argv[1], "frames") == 0) status = Frames(0);
  if (strcmp(argv[1], "flush") == 0) status = Frames(1);
  if (strcmp(argv[1], "end-cursor") == 0) status = EndCursor();
  if (strcmp(argv[1], "interrupt") == 0) {
    char key[2];
    PavokWriteLine("waiting");
    for (;;) PavokPollKey(key);
  }
  Log("ended");
  PavokConsoleEnd();
  return status;
}

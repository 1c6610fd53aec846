/* SPDX-License-Identifier: MIT */
/* A program of the end-to-end tests for signals: its own handlers kept from before
 * the start, workers made by fork(), a hang-up it asked to hear of, and a small job
 * control shell that runs another program as its job. What it sees goes, one line
 * each, to the log file named by its second argument; its first picks what it does:
 *
 *   handler LOG HOW   SIGUSR1 handler set before the start: HOW is returns, exit,
 *                     _exit or reraise (SIG_DFL and raise)
 *   fork LOG HOW      a worker made by fork(): HOW is wait (until a signal ends it)
 *                     or exit (it calls exit() on SIGUSR2)
 *   hangup LOG        PAVOK_HANGUP_REPORT, events until the hang-up; then half a
 *                     second of its own work before it ends
 *   shell LOG PROG... PROG as a job in a process group of its own, in the terminal's
 *                     foreground; "fg" typed at its prompt continues a stopped job */
#define _POSIX_C_SOURCE 200809L
#include <PAVOKEVT.h>
#include <PAVOKTRM.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static FILE* log_file;
static volatile sig_atomic_t handled;
static const char* handler_how = "returns";

static void Log(const char* line) {
  fputs(line, log_file);
  fputc('\n', log_file);
  fflush(log_file);
}

static void LogNumber(const char* what, long n) {
  char line[64];
  snprintf(line, sizeof line, "%s %ld", what, n);
  Log(line);
}

/* A screen that shows any scroll or stray write: every row numbered. */
static void DrawRows(void) {
  char text[32];
  int row;
  PavokClearScreen();
  for (row = 1; row <= 25; ++row) {
    snprintf(text, sizeof text, "row %d", row);
    PavokLocate(row, 1 + row);
    PavokWrite(text);
  }
  PavokLocate(12, 40);
}

static void OnUsr1(int sig) {
  handled = handled + 1;
  if (strcmp(handler_how, "exit") == 0) exit(3);
  if (strcmp(handler_how, "_exit") == 0) _exit(4);
  if (strcmp(handler_how, "reraise") == 0) {
    signal(sig, SIG_DFL);
    raise(sig);
  }
}

/* Events until the key q; each change of the handled count is logged. */
static int Handler(const char* how) {
  struct sigaction sa;
  sig_atomic_t logged = 0;
  handler_how = how;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnUsr1;
  sigaction(SIGUSR1, &sa, NULL);
  if (PavokConsoleStart() < 0) return 2;
  DrawRows();
  Log("started");
  for (;;) {
    PavokEvent ev;
    int got = PavokNextEvent(&ev, 100);
    if (got < 0) return 2;
    if (handled != logged) {
      logged = handled;
      LogNumber("handled", (long)logged);
    }
    if (got == 1 && ev.type == PAVOK_EVENT_KEY && ev.key[0] == 'q') break;
  }
  PavokConsoleEnd();
  return 0;
}

static void LogWorkerEnd(int status) {
  if (WIFEXITED(status)) LogNumber("worker exited", WEXITSTATUS(status));
  if (WIFSIGNALED(status)) LogNumber("worker killed", WTERMSIG(status));
}

/* A worker that waits for a signal to end it, or for SIGUSR2 to call exit(); the
 * program goes on with the terminal until the key q. */
static int Fork(const char* how) {
  pid_t worker;
  int reaped = 0;
  if (PavokConsoleStart() < 0) return 2;
  DrawRows();
  PavokFlush();
  worker = fork();
  if (worker < 0) return 2;
  if (worker == 0) {
    sigset_t usr2;
    int sig;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    sigprocmask(SIG_BLOCK, &usr2, NULL);
    LogNumber("worker", (long)getpid());
    if (strcmp(how, "exit") == 0 && sigwait(&usr2, &sig) == 0) exit(5);
    for (;;) pause();
  }
  Log("started");
  for (;;) {
    PavokEvent ev;
    int status;
    int got = PavokNextEvent(&ev, 100);
    if (got < 0) return 2;
    if (!reaped && waitpid(worker, &status, WNOHANG) == worker) {
      reaped = 1;
      LogWorkerEnd(status);
    }
    if (got == 1 && ev.type == PAVOK_EVENT_KEY && ev.key[0] == 'q') break;
  }
  PavokConsoleEnd();
  if (!reaped) {
    kill(worker, SIGKILL);
    waitpid(worker, NULL, 0);
  }
  return 0;
}

/* Told of the hang-up once; the wait after it returns. */
static int HangUp(void) {
  PavokEvent ev;
  int got;
  PavokOnHangup(PAVOK_HANGUP_REPORT);
  if (PavokConsoleStart() < 0) return 2;
  DrawRows();
  Log("started");
  do {
    got = PavokNextEvent(&ev, 5000);
    if (got == 0) Log("timeout");
  } while (got == 0 || (got == 1 && ev.type != PAVOK_EVENT_HANGUP));
  if (got < 0) return 2;
  Log("hangup");
  {
    /* The program's own work after the hang-up: more SIGHUPs may come meanwhile
     * (the kernel sends one to the session leader and one to the foreground
     * group), and they are the same hang-up. */
    struct timespec work = {0, 500000000L};
    while (nanosleep(&work, &work) != 0) {
    }
  }
  got = PavokNextEvent(&ev, 1000);
  LogNumber("after the hangup", got == 1 ? ev.type : -got);
  PavokConsoleEnd();
  return 0;
}

/* As a shell runs a job: in its own process group, given the terminal; when it
 * stops, the shell takes the terminal back, says so where the cursor stands, and
 * reads a command. */
static int Shell(char** argv) {
  pid_t job;
  signal(SIGTTOU, SIG_IGN);
  job = fork();
  if (job < 0) return 2;
  if (job == 0) {
    setpgid(0, 0);
    tcsetpgrp(0, getpid());
    signal(SIGTTOU, SIG_DFL);
    execv(argv[0], argv);
    _exit(127);
  }
  setpgid(job, job);
  tcsetpgrp(0, job);
  LogNumber("job", (long)job);
  for (;;) {
    int status;
    char command[64];
    if (waitpid(job, &status, WUNTRACED) != job) return 2;
    if (WIFEXITED(status)) {
      LogNumber("job exited", WEXITSTATUS(status));
      return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
      LogNumber("job killed", WTERMSIG(status));
      return 128 + WTERMSIG(status);
    }
    tcsetpgrp(0, getpgrp());
    fputs("[1]+  Stopped\n", stdout);
    Log("stopped");
    do {
      fputs("$ ", stdout);
      fflush(stdout);
      if (!fgets(command, sizeof command, stdin)) return 2;
    } while (strcmp(command, "fg\n") != 0);
    tcsetpgrp(0, job);
    kill(-job, SIGCONT);
    Log("continued");
  }
}

int main(int argc, char** argv) {
  if (argc < 3 || !(log_file = fopen(argv[2], "a"))) return 2;
  if (strcmp(argv[1], "handler") == 0 && argc == 4) return Handler(argv[3]);
  if (strcmp(argv[1], "fork") == 0 && argc == 4) return Fork(argv[3]);
  if (strcmp(argv[1], "hangup") == 0) return HangUp();
  if (strcmp(argv[1], "shell") == 0 && argc > 3) return Shell(argv + 3);
  return 2;
}

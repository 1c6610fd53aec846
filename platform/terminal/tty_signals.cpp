// SPDX-License-Identifier: MIT
// The signals that must give the terminal back, and the program's own handlers
// for them, which are kept and called after Pavok's part.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/terminal/tty_state.h"

namespace pavok::tty {
namespace {

enum class Kind {
  kEnd,       // ends the process by default: give the terminal back first
  kCrash,     // a fault: the same, on a stack of its own
  kStop,      // SIGTSTP: give the terminal back while stopped, take it again after
  kResize,    // SIGWINCH
  kContinue,  // SIGCONT
};

struct Handled {
  int sig;
  Kind kind;
  struct sigaction previous;
  bool installed;
};

Handled handled[] = {
    {SIGTERM, Kind::kEnd, {}, false},    {SIGHUP, Kind::kEnd, {}, false},     {SIGINT, Kind::kEnd, {}, false},
    {SIGQUIT, Kind::kEnd, {}, false},    {SIGUSR1, Kind::kEnd, {}, false},    {SIGUSR2, Kind::kEnd, {}, false},
    {SIGALRM, Kind::kEnd, {}, false},    {SIGVTALRM, Kind::kEnd, {}, false},  {SIGPROF, Kind::kEnd, {}, false},
    {SIGXCPU, Kind::kEnd, {}, false},    {SIGXFSZ, Kind::kEnd, {}, false},    {SIGSEGV, Kind::kCrash, {}, false},
    {SIGBUS, Kind::kCrash, {}, false},   {SIGFPE, Kind::kCrash, {}, false},   {SIGILL, Kind::kCrash, {}, false},
    {SIGABRT, Kind::kCrash, {}, false},  {SIGSYS, Kind::kCrash, {}, false},   {SIGTSTP, Kind::kStop, {}, false},
    {SIGWINCH, Kind::kResize, {}, false}, {SIGCONT, Kind::kContinue, {}, false},
};

// A crash from a stack overflow needs a stack of its own to run its handler on.
alignas(16) char crash_stack[64 * 1024];
bool crash_stack_ours = false;

Handled* Find(int sig) {
  for (Handled& h : handled)
    if (h.sig == sig) return &h;
  return nullptr;
}

// The program's own handler, when it had one before Pavok took the signal.
bool ProgramHandles(const struct sigaction& sa) {
  if (sa.sa_flags & SA_SIGINFO) return sa.sa_sigaction != nullptr;
  return sa.sa_handler != SIG_DFL && sa.sa_handler != SIG_IGN;
}

void CallProgram(const struct sigaction& sa, int sig, siginfo_t* info, void* context) {
  if (sa.sa_flags & SA_SIGINFO) {
    sa.sa_sigaction(sig, info, context);
  } else {
    sa.sa_handler(sig);
  }
}

void OnSignal(int sig, siginfo_t* info, void* context);

void InstallOne(const Handled& h) {
  struct sigaction sa{};
  sa.sa_sigaction = OnSignal;
  // Interrupted reads and writes of the program go on; Pavok's own waits wake
  // through the wake pipe instead.
  sa.sa_flags = SA_SIGINFO | SA_RESTART | (h.kind == Kind::kCrash ? SA_ONSTACK : 0);
  sigemptyset(&sa.sa_mask);
  for (const Handled& other : handled)
    if (other.kind != Kind::kCrash) sigaddset(&sa.sa_mask, other.sig);
  sigaction(h.sig, &sa, nullptr);
}

// The program goes on after its own handler: the terminal is its again.
void TakeBack(bool was_active) {
  if (was_active) ApplyNow();
  state.continued = 1;
  Wake();
}

// The terminal's own Ctrl-C or Ctrl-\ while its signal keys are off: the line
// discipline decided on it before the program took the terminal back from a child
// (the kernel may send it a moment after the modes changed). It was the child's.
bool LeftOverFromChild(const Handled& h, const siginfo_t* info) {
  return (h.sig == SIGINT || h.sig == SIGQUIT) && info != nullptr && info->si_code == SI_KERNEL && state.active;
}

void OnEnd(Handled& h, siginfo_t* info, void* context) {
  if (LeftOverFromChild(h, info)) return;
  const bool was_active = state.active;
  RestoreNow(true);
  if (h.sig == SIGHUP && state.hangup_reported && !ProgramHandles(h.previous)) {
    // The program asked to hear of it: its input ends, and it goes on.
    Wake();
    return;
  }
  if (ProgramHandles(h.previous)) {
    CallProgram(h.previous, h.sig, info, context);
    TakeBack(was_active);
    return;
  }
  // The signal's own action on return: the process ends, or dumps core, as it would
  // have. The signal is blocked in here, so the one raised waits until then.
  signal(h.sig, SIG_DFL);
  raise(h.sig);
}

// Stopped from outside: the terminal given back while stopped, and taken again.
void OnStop(Handled& h, siginfo_t* info, void* context) {
  const bool was_active = state.active;
  RestoreNow(false);
  if (ProgramHandles(h.previous)) {
    CallProgram(h.previous, h.sig, info, context);
  } else {
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // the process stops here until SIGCONT
    InstallOne(h);
  }
  TakeBack(was_active);
}

void OnSignal(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  Handled* h = Find(sig);
  if (h == nullptr) return;
  switch (h->kind) {
    case Kind::kEnd:
    case Kind::kCrash:
      OnEnd(*h, info, context);
      break;
    case Kind::kStop:
      OnStop(*h, info, context);
      break;
    case Kind::kResize:
      state.resized = 1;
      Wake();
      if (ProgramHandles(h->previous)) CallProgram(h->previous, sig, info, context);
      break;
    case Kind::kContinue:
      if (state.active) tcsetattr(state.in_fd, TCSANOW, &state.raw);
      state.continued = 1;
      Wake();
      if (ProgramHandles(h->previous)) CallProgram(h->previous, sig, info, context);
      break;
  }
  errno = saved_errno;
}

}  // namespace

// A signal the program was started with ignored (nohup) stays ignored.
void InstallHandlers() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t ours{};
    ours.ss_sp = crash_stack;
    ours.ss_size = sizeof crash_stack;
    crash_stack_ours = sigaltstack(&ours, nullptr) == 0;
  }
  for (Handled& h : handled) {
    sigaction(h.sig, nullptr, &h.previous);
    h.installed = h.previous.sa_handler != SIG_IGN;
    if (h.installed) InstallOne(h);
  }
}

void RestoreHandlers() {
  for (Handled& h : handled) {
    if (h.installed) sigaction(h.sig, &h.previous, nullptr);
    h.installed = false;
  }
  if (crash_stack_ours) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    crash_stack_ours = false;
  }
}

// Setting SIG_IGN also discards a Ctrl-C that came while the handlers were held
// off: it was meant for the child, whose time is over.
void SetInterruptHandling(bool ours) {
  for (const Handled& h : handled) {
    if (!h.installed || (h.sig != SIGINT && h.sig != SIGQUIT)) continue;
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(h.sig, &ignore, nullptr);
    if (ours) InstallOne(h);
  }
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const Handled& h : handled)
    if (h.kind != Kind::kCrash) sigaddset(&held, h.sig);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace pavok::tty

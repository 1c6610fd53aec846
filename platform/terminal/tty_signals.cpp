// SPDX-License-Identifier: MIT
// The signals that must give the terminal back, and the program's own handlers
// for them, which are kept and called after Pavok's part.
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "platform/terminal/tty_state.h"

namespace pavok::tty {
namespace {

enum class Kind {
  kNone,      // not Pavok's: see KindOf
  kEnd,       // ends the process by default: give the terminal back first
  kFault,     // the same, for a fault: on a stack of its own, and never held off
  kStop,      // SIGTSTP: give the terminal back while stopped, take it again after
  kResize,    // SIGWINCH
  kContinue,  // SIGCONT
};

// Linux numbers its standard signals below this; the real-time ones start here.
constexpr int kFirstRealTime = 32;

int LastSignal() { return SIGRTMAX < NSIG ? SIGRTMAX : NSIG - 1; }

// A signal by its default action, as the kernel takes it: a few signals stop the
// process, continue it or are ignored, and every other one ends it, the real-time
// signals included.
Kind KindOf(int sig) {
  switch (sig) {
    case SIGKILL:
    case SIGSTOP:  // cannot be caught
    case SIGCHLD:
    case SIGURG:  // ignored
    case SIGTTIN:
    case SIGTTOU:  // stop a background read or write: not the terminal's owner then
      return Kind::kNone;
    case SIGTSTP: return Kind::kStop;
    case SIGWINCH: return Kind::kResize;
    case SIGCONT: return Kind::kContinue;
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGTRAP:
    case SIGSYS:
    case SIGABRT: return Kind::kFault;
    default: break;
  }
  // The C library keeps the real-time signals below SIGRTMIN for its own use.
  if (sig >= kFirstRealTime && sig < SIGRTMIN) return Kind::kNone;
  return Kind::kEnd;
}

bool Ends(Kind kind) { return kind == Kind::kEnd || kind == Kind::kFault; }

struct Handled {
  Kind kind = Kind::kNone;
  struct sigaction previous {};
  bool installed = false;
};

// By signal number.
Handled handled[NSIG];
// Blocked while a handler runs: every handled signal but the faults.
sigset_t held_mask;

// A crash from a stack overflow needs a stack of its own to run its handler on.
alignas(16) char crash_stack[64 * 1024];
bool crash_stack_ours = false;

sigset_t HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig = 1; sig <= LastSignal(); ++sig) {
    const Kind kind = KindOf(sig);
    if (kind != Kind::kNone && kind != Kind::kFault) sigaddset(&held, sig);
  }
  return held;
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

// The signal's own action once this handler returns: it is blocked in here, so the
// one raised waits until then.
void EndAsItWould(int sig) {
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnSignal(int sig, siginfo_t* info, void* context);

void InstallOne(int sig) {
  struct sigaction sa {};
  sa.sa_sigaction = OnSignal;
  // Interrupted reads and writes of the program go on; Pavok's own waits wake
  // through the wake pipe instead.
  sa.sa_flags = SA_SIGINFO | SA_RESTART | (handled[sig].kind == Kind::kFault ? SA_ONSTACK : 0);
  sa.sa_mask = held_mask;
  sigaction(sig, &sa, nullptr);
}

// Stops the process here until SIGCONT, as SIGTSTP's default would have.
void StopHere(int sig) {
  signal(sig, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(sig);
  InstallOne(sig);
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
bool LeftOverFromChild(int sig, const siginfo_t* info) {
  return (sig == SIGINT || sig == SIGQUIT) && info != nullptr && info->si_code == SI_KERNEL && state.active;
}

// After the program's handler: a signal left pending that ends the process by its
// default action, with that action in force and not blocked once the handler
// returns, ends the process then (the handler set SIG_DFL and raised its signal
// again, say).
bool EndsOnReturn(const void* context) {
  sigset_t pending;
  if (sigpending(&pending) != 0) return false;
  const sigset_t* after = context != nullptr ? &static_cast<const ucontext_t*>(context)->uc_sigmask : nullptr;
  for (int sig = 1; sig <= LastSignal(); ++sig) {
    if (!Ends(KindOf(sig)) || sigismember(&pending, sig) != 1) continue;
    if (after != nullptr && sigismember(after, sig) == 1) continue;
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_DFL) return true;
  }
  return false;
}

// The program's own handler may end the process, with _exit() even, so it runs with
// the terminal given back and the cursor out of the frame's way. Nothing that
// scrolls is written unless the process is ending; if the handler returns, the
// program has the terminal again and the screen is drawn anew.
void RunProgramHandler(const Handled& h, int sig, siginfo_t* info, void* context) {
  const bool was_active = state.active;
  RestoreNow(false);
  const bool below = was_active && ParkCursor();
  CallProgram(h.previous, sig, info, context);
  if (EndsOnReturn(context)) {
    if (was_active && !below) LeaveLastRow();
    return;
  }
  TakeBack(was_active);
}

void OnEnd(const Handled& h, int sig, siginfo_t* info, void* context) {
  if (LeftOverFromChild(sig, info)) return;
  if (sig == SIGHUP && state.hangup_reported && !ProgramHandles(h.previous)) {
    // The program asked to hear of it, and goes on without the terminal.
    RestoreNow(true);
    state.hung_up = 1;
    state.hangup_heard = 1;
    Wake();
    return;
  }
  if (ProgramHandles(h.previous)) {
    RunProgramHandler(h, sig, info, context);
    return;
  }
  RestoreNow(true);
  EndAsItWould(sig);
}

// Stopped from outside: the terminal given back while stopped, with the cursor below
// the frame for the shell's notice and prompt, and taken again after.
void OnStop(const Handled& h, int sig, siginfo_t* info, void* context) {
  const bool was_active = state.active;
  RestoreNow(true);
  if (ProgramHandles(h.previous)) {
    CallProgram(h.previous, sig, info, context);
  } else {
    StopHere(sig);
  }
  TakeBack(was_active);
}

// In a child made by fork(): the terminal and the wake pipe are the owner's, so the
// signal does what it would without Pavok.
void AsWithoutPavok(const Handled& h, int sig, siginfo_t* info, void* context) {
  if (ProgramHandles(h.previous)) {
    CallProgram(h.previous, sig, info, context);
  } else if (Ends(h.kind)) {
    EndAsItWould(sig);
  } else if (h.kind == Kind::kStop) {
    StopHere(sig);
  }
}

void OnSignal(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  if (sig > 0 && sig < NSIG && handled[sig].installed) {
    const Handled& h = handled[sig];
    if (!InOwner()) {
      AsWithoutPavok(h, sig, info, context);
    } else if (Ends(h.kind)) {
      OnEnd(h, sig, info, context);
    } else if (h.kind == Kind::kStop) {
      OnStop(h, sig, info, context);
    } else if (h.kind == Kind::kResize) {
      state.resized = 1;
      state.resizes = state.resizes + 1;
      Wake();
      if (ProgramHandles(h.previous)) CallProgram(h.previous, sig, info, context);
    } else if (h.kind == Kind::kContinue) {
      if (state.active) tcsetattr(state.in_fd, TCSANOW, &state.raw);
      state.continued = 1;
      Wake();
      if (ProgramHandles(h.previous)) CallProgram(h.previous, sig, info, context);
    }
  }
  errno = saved_errno;
}

}  // namespace

// Every signal the system has, up to SIGRTMAX, that Pavok must see. A signal the
// program was started with ignored (nohup) stays ignored.
void InstallHandlers() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t ours{};
    ours.ss_sp = crash_stack;
    ours.ss_size = sizeof crash_stack;
    crash_stack_ours = sigaltstack(&ours, nullptr) == 0;
  }
  held_mask = HeldSignals();
  for (int sig = 1; sig <= LastSignal(); ++sig) {
    Handled& h = handled[sig];
    h.kind = KindOf(sig);
    h.installed = h.kind != Kind::kNone && sigaction(sig, nullptr, &h.previous) == 0 &&
                  ((h.previous.sa_flags & SA_SIGINFO) || h.previous.sa_handler != SIG_IGN);
    if (h.installed) InstallOne(sig);
  }
}

void RestoreHandlers() {
  for (int sig = 1; sig <= LastSignal(); ++sig) {
    Handled& h = handled[sig];
    if (h.installed) {
      // A hang-up the program heard of: the kernel's other SIGHUPs for it (to the
      // session leader and to the foreground group) are the same hang-up, and the
      // default would end the program that asked to go on.
      if (sig == SIGHUP && state.hangup_heard && state.hangup_reported && !ProgramHandles(h.previous)) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(sig, &ignore, nullptr);
      } else {
        sigaction(sig, &h.previous, nullptr);
      }
    }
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
  for (int sig : {SIGINT, SIGQUIT}) {
    if (!handled[sig].installed) continue;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(sig, &ignore, nullptr);
    if (ours) InstallOne(sig);
  }
}

SignalsHeld::SignalsHeld() {
  const sigset_t held = HeldSignals();
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace pavok::tty

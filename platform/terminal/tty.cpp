#include "platform/terminal/tty.h"

#include "platform/terminal/sequences.h"
#include "platform/terminal/write_all.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace pavok {
namespace {

using seq::Mode;

// The mouse reports from any motion, in SGR form or urxvt's where SGR is unknown.
constexpr Mode kMouseModes[] = {Mode::kMouseButtons, Mode::kMouseDrag, Mode::kMouseMotion, Mode::kMouseUrxvt,
                                Mode::kMouseSgr};

// No autowrap, the cursor hidden, mouse reporting on.
constexpr seq::Fixed kEnterModes = [] {
  seq::Fixed s;
  seq::AppendMode(s, Mode::kAutowrap, false);
  seq::AppendMode(s, Mode::kCursorVisible, false);
  for (Mode m : kMouseModes) seq::AppendMode(s, m, true);
  return s;
}();
// Mouse reporting off in reverse order, the pen and cursor shape reset, autowrap
// and the cursor back.
constexpr seq::Fixed kLeaveModes = [] {
  seq::Fixed s;
  for (auto m = std::rbegin(kMouseModes); m != std::rend(kMouseModes); ++m) seq::AppendMode(s, *m, false);
  seq::AppendSgr(s, {seq::kSgrReset});
  seq::AppendCursorShape(s, seq::CursorShape::kDefault);
  seq::AppendMode(s, Mode::kAutowrap, true);
  seq::AppendMode(s, Mode::kCursorVisible, true);
  return s;
}();
// After a signal: also the cursor below the 25 rows, so the shell's prompt starts clean.
constexpr seq::Fixed kSignalTail = [] {
  seq::Fixed s;
  seq::AppendCursorMove(s, 25, 1);
  s.push_back('\r');
  s.push_back('\n');
  return s;
}();

// Everything the signal handlers touch: plain data, set before they are installed.
struct State {
  int in_fd = -1;
  int out_fd = -1;
  termios saved{};
  termios raw{};
  volatile sig_atomic_t active = 0;  // the program's modes are in force
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  int wake[2] = {-1, -1};
};
State state;

void Wake() {
  if (state.wake[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t w = write(state.wake[1], &b, 1);
  }
}

// Async-signal-safe: write(2) and tcsetattr(3) only.
void RestoreNow(bool signal_tail) {
  if (!state.active) return;
  state.active = 0;
  tcsetattr(state.in_fd, TCSANOW, &state.saved);
  WriteAll(state.out_fd, kLeaveModes.data(), kLeaveModes.size());
  if (signal_tail) WriteAll(state.out_fd, kSignalTail.data(), kSignalTail.size());
}

void ApplyNow() {
  tcsetattr(state.in_fd, TCSANOW, &state.raw);
  WriteAll(state.out_fd, kEnterModes.data(), kEnterModes.size());
  state.active = 1;
}

// The terminal back, then the signal's own action: the process ends as it would
// have. The signal is blocked while this runs, so it arrives again on return.
void OnFatalSignal(int sig) {
  int saved_errno = errno;
  RestoreNow(true);
  signal(sig, SIG_DFL);
  raise(sig);
  errno = saved_errno;
}

void OnResize(int) {
  int saved_errno = errno;
  state.resized = 1;
  Wake();
  errno = saved_errno;
}

void OnStop(int);

void InstallHandler(int sig, void (*handler)(int)) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
  sigaction(sig, &sa, nullptr);
}

// Stopped from outside (SIGTSTP): give the terminal back and stop; on continuing,
// take it again and redraw.
void OnStop(int) {
  int saved_errno = errno;
  bool was_active = state.active;
  RestoreNow(false);
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // the process stops here until SIGCONT
  InstallHandler(SIGTSTP, OnStop);
  if (was_active) ApplyNow();
  state.continued = 1;
  Wake();
  errno = saved_errno;
}

void OnContinue(int) {
  int saved_errno = errno;
  if (state.active) tcsetattr(state.in_fd, TCSANOW, &state.raw);
  state.continued = 1;
  Wake();
  errno = saved_errno;
}

struct Handled {
  int sig;
  void (*handler)(int);
  struct sigaction previous;
  bool installed;
};
Handled handled[] = {
    {SIGTERM, OnFatalSignal, {}, false}, {SIGHUP, OnFatalSignal, {}, false},
    {SIGINT, OnFatalSignal, {}, false},  {SIGQUIT, OnFatalSignal, {}, false},
    {SIGTSTP, OnStop, {}, false},        {SIGWINCH, OnResize, {}, false},
    {SIGCONT, OnContinue, {}, false},
};

// A signal the program was started with ignored (nohup) stays ignored.
void InstallHandlers() {
  for (Handled& h : handled) {
    sigaction(h.sig, nullptr, &h.previous);
    h.installed = h.previous.sa_handler != SIG_IGN;
    if (h.installed) InstallHandler(h.sig, h.handler);
  }
}

void RestoreHandlers() {
  for (Handled& h : handled) {
    if (h.installed) sigaction(h.sig, &h.previous, nullptr);
    h.installed = false;
  }
}

// Holds off the handled signals while normal code changes the modes, so that no
// signal finds them half changed.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const Handled& h : handled) sigaddset(&held, h.sig);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Ctrl-C and Ctrl-\ during a child process, where this program handles them.
void SetInterruptHandling(bool ours) {
  for (const Handled& h : handled)
    if (h.installed && (h.sig == SIGINT || h.sig == SIGQUIT)) InstallHandler(h.sig, ours ? h.handler : SIG_IGN);
}

}  // namespace

std::unique_ptr<TtyModes> TtyModes::Enter(int in_fd, int out_fd) {
  termios saved{};
  if (tcgetattr(in_fd, &saved) != 0) return nullptr;
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  SignalsHeld held;
  state.in_fd = in_fd;
  state.out_fd = out_fd;
  state.saved = saved;
  state.raw = raw;
  if (state.wake[0] < 0 && pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) state.wake[0] = state.wake[1] = -1;
  InstallHandlers();
  if (tcsetattr(in_fd, TCSANOW, &raw) != 0) {
    RestoreHandlers();
    return nullptr;
  }
  WriteAll(out_fd, kEnterModes.data(), kEnterModes.size());
  state.active = 1;
  return std::make_unique<TtyModes>(Key{});
}

TtyModes::~TtyModes() {
  SignalsHeld held;
  RestoreNow(false);
  RestoreHandlers();
}

// While a child runs the terminal sends Ctrl-C and Ctrl-\ as signals again; they
// are the child's, so this program ignores them until it takes the terminal back.
void TtyModes::Suspend() {
  SignalsHeld held;
  RestoreNow(false);
  SetInterruptHandling(false);
}

void TtyModes::Resume() {
  SignalsHeld held;
  SetInterruptHandling(true);
  if (!state.active) ApplyNow();
}

bool TakeResized() {
  if (!state.resized) return false;
  state.resized = 0;
  return true;
}

bool TakeContinued() {
  if (!state.continued) return false;
  state.continued = 0;
  return true;
}

int SignalWakeFd() { return state.wake[0]; }

void DrainSignalWake() {
  char buf[64];
  while (state.wake[0] >= 0 && read(state.wake[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace pavok

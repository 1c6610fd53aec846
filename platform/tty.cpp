#include "platform/tty.h"

#include "platform/write_all.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pavok {
namespace {

constexpr char kEnterModes[] =
    "\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
constexpr char kLeaveModes[] =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[0 q\x1b[?7h\x1b[?25h";
// After a signal: also the cursor below the 25 rows, so the shell's prompt starts clean.
constexpr char kSignalTail[] = "\x1b[25;1H\r\n";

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

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
struct sigaction previous_fatal[4];
struct sigaction previous_winch, previous_cont, previous_tstp;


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
  WriteAll(state.out_fd, kLeaveModes, sizeof kLeaveModes - 1);
  if (signal_tail) WriteAll(state.out_fd, kSignalTail, sizeof kSignalTail - 1);
}

void ApplyNow() {
  tcsetattr(state.in_fd, TCSANOW, &state.raw);
  WriteAll(state.out_fd, kEnterModes, sizeof kEnterModes - 1);
  state.active = 1;
}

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

// Stopped from outside (SIGTSTP): give the terminal back, stop, and on continuing
// take it again and redraw.
void OnStop(int) {
  int saved_errno = errno;
  bool was_active = state.active;
  RestoreNow(false);
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  // Execution resumes here after SIGCONT.
  struct sigaction sa{};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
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

void Install(int sig, void (*handler)(int), struct sigaction* previous) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
  sigaction(sig, &sa, previous);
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

  state.in_fd = in_fd;
  state.out_fd = out_fd;
  state.saved = saved;
  state.raw = raw;
  if (state.wake[0] < 0 && pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) state.wake[0] = state.wake[1] = -1;

  for (std::size_t i = 0; i < 4; ++i) Install(kFatalSignals[i], OnFatalSignal, &previous_fatal[i]);
  Install(SIGWINCH, OnResize, &previous_winch);
  Install(SIGCONT, OnContinue, &previous_cont);
  Install(SIGTSTP, OnStop, &previous_tstp);

  if (tcsetattr(in_fd, TCSANOW, &raw) != 0) {
    for (std::size_t i = 0; i < 4; ++i) sigaction(kFatalSignals[i], &previous_fatal[i], nullptr);
    return nullptr;
  }
  WriteAll(out_fd, kEnterModes, sizeof kEnterModes - 1);
  state.active = 1;
  return std::make_unique<TtyModes>(Key{});
}

TtyModes::~TtyModes() {
  RestoreNow(false);
  for (std::size_t i = 0; i < 4; ++i) sigaction(kFatalSignals[i], &previous_fatal[i], nullptr);
  sigaction(SIGWINCH, &previous_winch, nullptr);
  sigaction(SIGCONT, &previous_cont, nullptr);
  sigaction(SIGTSTP, &previous_tstp, nullptr);
}

// While a child runs the terminal sends Ctrl-C and Ctrl-\ as signals again; they
// are the child's, so this program ignores them until it takes the terminal back.
void TtyModes::Suspend() {
  RestoreNow(false);
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
}

void TtyModes::Resume() {
  Install(SIGINT, OnFatalSignal, nullptr);
  Install(SIGQUIT, OnFatalSignal, nullptr);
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

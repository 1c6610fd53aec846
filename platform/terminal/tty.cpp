// SPDX-License-Identifier: MIT
#include "platform/terminal/tty.h"

#include "platform/console/video_memory.h"
#include "platform/posix/write_all.h"
#include "platform/terminal/sequences.h"
#include "platform/terminal/tty_state.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>

namespace pavok {
namespace tty {
namespace {

using seq::Mode;

// The mouse reports from any motion, in SGR form or urxvt's where SGR is unknown.
constexpr Mode kMouseModes[] = {Mode::kMouseButtons, Mode::kMouseDrag, Mode::kMouseMotion, Mode::kMouseUrxvt,
                                Mode::kMouseSgr};

// No autowrap, the cursor hidden, mouse reporting on, and where the terminal has
// the kitty keyboard protocol, Esc and Alt and Ctrl keys told apart from the rest.
constexpr seq::Fixed kEnterModes = [] {
  seq::Fixed s;
  seq::AppendMode(s, Mode::kAutowrap, false);
  seq::AppendMode(s, Mode::kCursorVisible, false);
  for (Mode m : kMouseModes) seq::AppendMode(s, m, true);
  seq::AppendKittyKeysPush(s, seq::kKittyDisambiguate);
  return s;
}();
// Two questions: the cell's size in pixels, and whether the terminal knows pixel
// reports (1016); with both answered the input router asks for them.
constexpr seq::Fixed kPixelQuestions = [] {
  seq::Fixed s;
  seq::AppendCellSizeQuery(s);
  seq::AppendModeQuery(s, Mode::kMouseSgrPixels);
  return s;
}();
// Pixel reports on, and the question again, whose answer (set) is where the
// reports in pixels begin in the input.
constexpr seq::Fixed kPixelReports = [] {
  seq::Fixed s;
  seq::AppendMode(s, Mode::kMouseSgrPixels, true);
  seq::AppendModeQuery(s, Mode::kMouseSgrPixels);
  return s;
}();
constexpr seq::Fixed kCellSizeQuery = [] {
  seq::Fixed s;
  seq::AppendCellSizeQuery(s);
  return s;
}();
// The keyboard protocol's flags popped, pixel reports and mouse reporting off in
// reverse order, the pen and cursor shape reset, autowrap and the cursor back.
constexpr seq::Fixed kLeaveModes = [] {
  seq::Fixed s;
  seq::AppendKittyKeysPop(s);
  seq::AppendMode(s, Mode::kMouseSgrPixels, false);
  for (auto m = std::rbegin(kMouseModes); m != std::rend(kMouseModes); ++m) seq::AppendMode(s, *m, false);
  seq::AppendSgr(s, {seq::kSgrReset});
  seq::AppendCursorShape(s, seq::CursorShape::kDefault);
  seq::AppendMode(s, Mode::kAutowrap, true);
  seq::AppendMode(s, Mode::kCursorVisible, true);
  return s;
}();
// xterm sends Alt with a key as the key's code with its eighth bit set (in UTF-8,
// x comes as U+00F8) unless told to send ESC and the key; its setting is saved
// first and restored after, so the user's own choice stays.
constexpr seq::Fixed kEnterXterm = [] {
  seq::Fixed s;
  seq::AppendModeSave(s, Mode::kMetaSendsEscape, true);
  seq::AppendMode(s, Mode::kMetaSendsEscape, true);
  return s;
}();
constexpr seq::Fixed kLeaveXterm = [] {
  seq::Fixed s;
  seq::AppendModeSave(s, Mode::kMetaSendsEscape, false);
  return s;
}();
// A move to a row of the frame or below it, built where a handler may run: Fixed
// holds its bytes, nothing is allocated.
seq::Fixed MoveTo(int row) {
  seq::Fixed s;
  seq::AppendCursorMove(s, row, 1);
  return s;
}
constexpr char kLineBreak[] = {'\r', '\n'};

}  // namespace

State state;

bool InOwner() { return state.owner != 0 && getpid() == state.owner; }

void Wake() {
  if (state.wake[1] >= 0 && InOwner()) {
    char b = 1;
    [[maybe_unused]] ssize_t w = write(state.wake[1], &b, 1);
  }
}

void RestoreNow(bool tail) {
  if (!state.active || !InOwner()) return;
  state.active = 0;
  tcsetattr(state.in_fd, TCSANOW, &state.saved);
  WriteAll(state.out_fd, kLeaveModes.data(), kLeaveModes.size());
  if (state.xterm) WriteAll(state.out_fd, kLeaveXterm.data(), kLeaveXterm.size());
  // After a signal: also the cursor below the frame's rows, so the shell's prompt
  // starts clean.
  if (tail) {
    const seq::Fixed move = MoveTo(state.screen_rows);
    WriteAll(state.out_fd, move.data(), move.size());
    WriteAll(state.out_fd, kLineBreak, sizeof kLineBreak);
  }
}

void ApplyNow() {
  if (!InOwner()) return;
  tcsetattr(state.in_fd, TCSANOW, &state.raw);
  state.entries = state.entries + 1;
  state.pixels_asked = 0;
  state.pixel_questions_asked = 0;
  WriteAll(state.out_fd, kEnterModes.data(), kEnterModes.size());
  if (state.xterm) WriteAll(state.out_fd, kEnterXterm.data(), kEnterXterm.size());
  state.active = 1;
}

bool ParkCursor() {
  winsize ws{};
  const int rows = state.screen_rows;
  const bool below = ioctl(state.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > rows;
  const seq::Fixed move = MoveTo(below ? rows + 1 : rows);
  WriteAll(state.out_fd, move.data(), move.size());
  return below;
}

void LeaveLastRow() { WriteAll(state.out_fd, kLineBreak, sizeof kLineBreak); }

}  // namespace tty

using tty::SignalsHeld;
using tty::state;

namespace {

// xterm names itself to its children in XTERM_VERSION; tmux and screen, which may
// have inherited it, set TMUX and STY.
bool RunsInXterm() {
  const char* version = std::getenv("XTERM_VERSION");
  return version && *version && !std::getenv("TMUX") && !std::getenv("STY");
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
  state.owner = getpid();
  state.xterm = RunsInXterm();
  state.hangup_heard = 0;
  if (state.wake[0] < 0 && pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) state.wake[0] = state.wake[1] = -1;
  tty::InstallHandlers();
  if (tcsetattr(in_fd, TCSANOW, &raw) != 0) {
    tty::RestoreHandlers();
    state.owner = 0;
    return nullptr;
  }
  state.entries = state.entries + 1;
  state.pixels_asked = 0;
  state.pixel_questions_asked = 0;
  WriteAll(out_fd, tty::kEnterModes.data(), tty::kEnterModes.size());
  if (state.xterm) WriteAll(out_fd, tty::kEnterXterm.data(), tty::kEnterXterm.size());
  state.active = 1;
  return std::make_unique<TtyModes>(Key{});
}

TtyModes::~TtyModes() {
  SignalsHeld held;
  tty::RestoreNow(false);
  tty::RestoreHandlers();
  state.owner = 0;
}

// While a child runs the terminal sends Ctrl-C and Ctrl-\ as signals again; they
// are the child's, so this program ignores them until it takes the terminal back.
//
// One change from the normal modes: an interrupt does not flush the terminal's
// queues (NOFLSH). With the flush, the kernel may send the child's Ctrl-C a moment
// after this program has taken the terminal back, and throw away the modes and the
// frame it has just written.
void TtyModes::Suspend() {
  SignalsHeld held;
  if (!tty::InOwner()) return;
  tty::RestoreNow(false);
  termios child = state.saved;
  child.c_lflag |= NOFLSH;
  tcsetattr(state.in_fd, TCSANOW, &child);
  tty::SetInterruptHandling(false);
}

// Raw mode first, while Ctrl-C still belongs to nobody: once the terminal sends it
// as a key again, the handlers come back, and a Ctrl-C that came in between is
// discarded with them. Nothing typed for the child can end this program.
void TtyModes::Resume() {
  SignalsHeld held;
  if (!state.active) tty::ApplyNow();
  tty::SetInterruptHandling(true);
}

void SetScreenRows(int rows) { state.screen_rows = rows; }

int TtyEntries() { return state.entries; }
int TtyResizes() { return state.resizes; }

void AskPixelQuestions() {
  // Every mouse report comes here: once asked, or with no terminal, it costs nothing.
  if (state.pixel_questions_asked || !state.active) return;
  SignalsHeld held;
  if (state.pixel_questions_asked || !state.active || !tty::InOwner()) return;
  state.pixel_questions_asked = 1;
  WriteAll(state.out_fd, tty::kPixelQuestions.data(), tty::kPixelQuestions.size());
}

bool AskPixelReports() {
  SignalsHeld held;
  if (!state.active || !tty::InOwner() || state.pixels_asked) return false;
  state.pixels_asked = 1;
  WriteAll(state.out_fd, tty::kPixelReports.data(), tty::kPixelReports.size());
  return true;
}

bool CellPixelsOfWindow(int& width, int& height) {
  width = height = 0;
  winsize ws{};
  if (state.out_fd < 0 || ioctl(state.out_fd, TIOCGWINSZ, &ws) != 0) return false;
  if (ws.ws_col == 0 || ws.ws_row == 0 || ws.ws_xpixel < ws.ws_col || ws.ws_ypixel < ws.ws_row) return false;
  width = ws.ws_xpixel / ws.ws_col;
  height = ws.ws_ypixel / ws.ws_row;
  return true;
}

void AskCellSize() {
  SignalsHeld held;
  if (!state.active || !tty::InOwner()) return;
  WriteAll(state.out_fd, tty::kCellSizeQuery.data(), tty::kCellSizeQuery.size());
}

void SetHangupReported(bool reported) { state.hangup_reported = reported ? 1 : 0; }
bool HangupReported() { return state.hangup_reported != 0; }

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

bool TakeHangup() {
  if (!state.hung_up) return false;
  state.hung_up = 0;
  return true;
}

bool OwnsTerminal() { return tty::InOwner(); }

int SignalWakeFd() { return state.wake[0]; }

void DrainSignalWake() {
  char buf[64];
  while (state.wake[0] >= 0 && read(state.wake[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
// The console's surface for C and C++ programs (PAVOKTRM.h).
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "PAVOKTRM.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/driver_vector.h"
#include "platform/runtime/hosts.h"
#include "platform/runtime/platform_state.h"
#include "platform/terminal/tty.h"

namespace {

// The process that started the console; a child made by fork() ends without
// touching it.
pid_t console_owner = 0;

bool TermNamesATerminal() {
  const char* term = std::getenv("TERM");
  return term && *term && std::strcmp(term, "dumb") != 0;
}

// Every end of the program gives the terminal back; a forked child's end leaves it
// to the parent.
void EndAtExit() {
  if (getpid() == console_owner) (void)PavokConsoleEnd();
}

// EndAtExit is registered once for the process.
void BeginConsole() {
  [[maybe_unused]] static const bool registered = std::atexit(EndAtExit) == 0;
  console_owner = getpid();
  pavok::ResetConsole();
}

int StartOnTerminal(int in_fd, int out_fd, int owned_fd) {
  auto host = pavok::OpenTerminalHost(in_fd, out_fd, owned_fd);
  if (!host) {
    if (owned_fd >= 0) close(owned_fd);
    return -1;
  }
  pavok::SetHost(std::move(host));
  pavok::StartTerminalMouse();
  return 1;
}

}  // namespace

extern "C" int PavokConsoleStart(void) {
  using namespace pavok;
  if (CurrentHost()) return TerminalMouse() ? 1 : 0;
  BeginConsole();
  if (isatty(0) && isatty(1) && TermNamesATerminal()) return StartOnTerminal(0, 1, -1);
  // Piped input is read as the terminal's would be; a terminal on input alone is not
  // read without its modes.
  const int in_fd = isatty(0) ? -1 : 0;
  SetHost(OpenHeadlessHost(in_fd));
  const char* mouse = std::getenv("PAVOK_MOUSE");
  if (in_fd >= 0 && mouse && std::strcmp(mouse, "1") == 0) StartTerminalMouse();
  return 0;
}

extern "C" int PavokConsoleStartTty(void) {
  using namespace pavok;
  if (CurrentHost()) return TerminalMouse() ? 1 : -1;
  if (!TermNamesATerminal()) return -1;
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return -1;
  BeginConsole();
  return StartOnTerminal(tty, tty, tty);
}

extern "C" int PavokConsoleEnd(void) {
  using namespace pavok;
  bool written = true;
  if (Host* host = CurrentHost()) written = host->End();
  StopTerminalMouse();
  SetHost(nullptr);
  return written ? 0 : -1;
}

extern "C" void PavokOnHangup(int action) {
  const bool reported = action == PAVOK_HANGUP_REPORT;
  pavok::SetHangupReported(reported);
}

extern "C" void PavokOnNoticeEsc(int action) { pavok::Platform().notice_esc_ends = action == PAVOK_NOTICE_ESC_END; }

extern "C" int PavokFlush(void) {
  pavok::Host* host = pavok::CurrentHost();
  if (!host) return -1;
  host->Flush();
  return 0;
}

extern "C" void PavokClearScreen(void) { pavok::ClearScreen(); }
extern "C" void PavokSetColours(int fg, int bg) { pavok::SetColours(fg, bg); }
extern "C" void PavokLocate(int row, int col) { pavok::Locate(row, col); }
extern "C" void PavokWrite(const char* text) { pavok::Write(text ? text : ""); }
extern "C" void PavokWriteLine(const char* text) { pavok::WriteLine(text ? text : ""); }

extern "C" int PavokPollKey(char key[2]) {
  std::string k = pavok::PollKey();
  if (k.empty() && pavok::Platform().hung_up) return -1;
  for (std::size_t i = 0; i < k.size() && i < 2; ++i) key[i] = k[i];
  return static_cast<int>(k.size() > 2 ? 2 : k.size());
}

extern "C" int PavokShiftFlags(void) { return pavok::ShiftFlags(); }

// SPDX-License-Identifier: MIT
#include "platform/runtime/host.h"

#include <time.h>

#include "platform/runtime/console_calls.h"
#include "platform/runtime/driver_vector.h"
#include "platform/runtime/platform_state.h"
#include "platform/runtime/system.h"
#include "platform/terminal/tty.h"

namespace pavok {
namespace {

// The input ended or the terminal hung up: nobody is left to answer. The program
// ends there, unless it asked to be told (PavokOnHangup); then the hang-up is
// recorded for it, the terminal mouse driver answers no more and the host stops.
void EndOfInput() {
  PlatformState& platform = Platform();
  if (!HangupReported()) EndProgram();
  if (platform.hung_up) return;
  platform.hung_up = true;
  // The driver stays alive (a driver call may be under way) but answers no more.
  if (TerminalMouse() && InstalledMouseDriver() == TerminalMouse()) InstallMouseDriver(nullptr);
  if (platform.host) platform.host->Stop();
}

}  // namespace

void Host::Pause(int milliseconds) {
  timespec ts{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void Host::DiscardInput() { Keyboard().Clear(); }

void SetHost(std::unique_ptr<Host> next) { Platform().host = std::move(next); }

Host* CurrentHost() { return Platform().host.get(); }

// The program's mouse handlers run here, in its own thread, before the poll (for
// events a driver call applied) and after it (for what the poll took in).
void PollPoint(bool may_wait) {
  Host* host = CurrentHost();
  if (!host) return;
  RunMouseHandlers();
  ActOn(host->Poll(may_wait));
  RunMouseHandlers();
}

bool WaitPoint(std::int64_t timeout_ns) {
  Host* host = CurrentHost();
  if (!host) return false;
  RunMouseHandlers();
  ActOn(host->WaitForInput(timeout_ns));
  RunMouseHandlers();
  return true;
}

void ActOn(HostNews news) {
  switch (news) {
    case HostNews::kNone: return;
    case HostNews::kInputEnded: EndOfInput(); return;
    case HostNews::kEscAtNotice:
      // The program's own choice; by default the Esc is one of its keys.
      if (Platform().notice_esc_ends) {
        ClearScreen();
        EndProgram();
      }
      return;
  }
}

void ReportResize(int rows, int cols, bool fits) {
  PlatformState& platform = Platform();
  if (!platform.events_wanted) return;
  OrderedEvent notice;
  notice.event.type = PAVOK_EVENT_RESIZE;
  notice.event.rows = rows;
  notice.event.cols = cols;
  notice.event.fits = fits ? 1 : 0;
  notice.order = platform.next_order++;
  platform.resize_notice = notice;
}

bool InputReady() {
  const PlatformState& platform = Platform();
  if (platform.hung_up || platform.resize_notice) return true;
  return !platform.keys.Empty() || (platform.events_wanted && !platform.events.Empty());
}

}  // namespace pavok

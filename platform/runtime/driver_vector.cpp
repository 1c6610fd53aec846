// SPDX-License-Identifier: MIT
#include "platform/runtime/driver_vector.h"

#include "platform/mouse/driver_functions.h"
#include "platform/mouse/register_words.h"
#include "platform/mouse/virtual_screen.h"

#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"

namespace pavok {

MouseDriver* InstallMouseDriver(MouseDriver* driver) {
  MouseDriver* previous = Platform().driver;
  Platform().driver = driver;
  ++Platform().driver_installs;
  return previous;
}

MouseDriver* InstalledMouseDriver() { return Platform().driver; }

std::uint32_t MouseDriverInstalls() { return Platform().driver_installs; }

namespace {

// The calls that read what the reports left: a poll point comes first. Function 3
// and 6 watch the mouse (reports wait for them); the counting calls take in all.
bool Watches(std::int16_t function) { return function == kPositionAndButtons || function == kReleaseData; }
bool ReadsState(std::int16_t function) {
  return Watches(function) || function == kPressData || function == kMotionCounters || function == kMasksAndMickeys;
}

// Set while a handler runs: the PC's driver did not call one from inside another.
bool handler_running = false;

// A handler's call may end the program by unwinding (the test kit's end): the flag
// is cleared on the way out all the same.
struct HandlerRun {
  HandlerRun() { handler_running = true; }
  ~HandlerRun() { handler_running = false; }
  HandlerRun(const HandlerRun&) = delete;
  HandlerRun& operator=(const HandlerRun&) = delete;
};

}  // namespace

void RunMouseHandlers() {
  if (handler_running) return;
  const HandlerRun run;
  HandlerCall call;
  // A handler may reset the driver or end the console; the driver is looked up anew.
  while (TerminalMouseDriver* mouse = TerminalMouse()) {
    if (InstalledMouseDriver() != mouse || !mouse->TakeHandlerCall(call)) break;
    PavokRegs regs = ToPavokRegs(call.regs);
    regs.handler = call.routine;
    call.routine(&regs);
  }
}

void CallMouseDriver(const Registers& in, Registers& out) {
  Registers regs = in;
  // The driver that is asked answers, also when the poll ends the input meanwhile:
  // it stays alive until the console ends.
  MouseDriver* driver = Platform().driver;
  TerminalMouseDriver* mouse = TerminalMouse();
  if (driver != nullptr && driver == mouse && ReadsState(in.AX)) {
    if (Watches(in.AX)) mouse->Watch();
    PollPoint(!mouse->HasPending());
  }
  if (driver) driver->Interrupt(regs);
  out = regs;
}

TerminalMouseDriver& StartTerminalMouse() {
  auto& mouse = Platform().terminal_mouse;
  if (!mouse) {
    mouse = std::make_unique<TerminalMouseDriver>();
    // Its virtual screen is the console's text mode.
    const ScreenSize mode = TheConsole().Size();
    mouse->SetScreen(VirtualScreenOf(mode.cols, mode.rows));
  }
  InstallMouseDriver(mouse.get());
  return *mouse;
}

void StopTerminalMouse() {
  auto& mouse = Platform().terminal_mouse;
  if (mouse && InstalledMouseDriver() == mouse.get()) InstallMouseDriver(nullptr);
  mouse.reset();
}

}  // namespace pavok

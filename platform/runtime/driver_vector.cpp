// SPDX-License-Identifier: MIT
#include "platform/runtime/driver_vector.h"

#include "platform/mouse/driver_functions.h"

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

bool ReadsState(std::int16_t function) { return function == kPositionAndButtons || function == kReleaseData; }

}  // namespace

void CallMouseDriver(const Registers& in, Registers& out) {
  Registers regs = in;
  // The driver that is asked answers, also when the poll ends the input meanwhile:
  // it stays alive until the console ends.
  MouseDriver* driver = Platform().driver;
  TerminalMouseDriver* mouse = TerminalMouse();
  if (driver != nullptr && driver == mouse && ReadsState(in.AX)) {
    mouse->Watch();
    PollPoint(!mouse->HasPending());
  }
  if (driver) driver->Interrupt(regs);
  out = regs;
}

TerminalMouseDriver& StartTerminalMouse() {
  auto& mouse = Platform().terminal_mouse;
  if (!mouse) mouse = std::make_unique<TerminalMouseDriver>();
  InstallMouseDriver(mouse.get());
  return *mouse;
}

void StopTerminalMouse() {
  auto& mouse = Platform().terminal_mouse;
  if (mouse && InstalledMouseDriver() == mouse.get()) InstallMouseDriver(nullptr);
  mouse.reset();
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
#include "platform/runtime/driver_vector.h"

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

void CallMouseDriver(const Registers& in, Registers& out) {
  Registers regs = in;
  if (MouseDriver* driver = Platform().driver) driver->Interrupt(regs);
  out = regs;
}

TerminalMouseDriver& StartTerminalMouse() {
  auto& mouse = Platform().terminal_mouse;
  if (!mouse) {
    mouse = std::make_unique<TerminalMouseDriver>();
    mouse->SetPollHook([](bool may_wait) { PollPoint(may_wait); });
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

/*
 * Keeps one process-wide driver pointer and hands the driver a copy of the registers, so `in` and
 * `out` may be the same record.
 */
#include "platform/mouse/driver_vector.h"

namespace pavok {
namespace {
MouseDriver* installed = nullptr;
}

MouseDriver* InstallMouseDriver(MouseDriver* driver) {
  MouseDriver* previous = installed;
  installed = driver;
  return previous;
}

MouseDriver* InstalledMouseDriver() { return installed; }

void CallMouseDriver(const Registers& in, Registers& out) {
  Registers regs = in;
  if (installed != nullptr) installed->Interrupt(regs);
  out = regs;
}

}  // namespace pavok

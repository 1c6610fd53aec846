// SPDX-License-Identifier: MIT
#include "PAVOKI33.h"

#include "platform/mouse/register_words.h"
#include "platform/runtime/driver_vector.h"

// The driver installed now answers, whoever reset it: PavokInt33 shares the driver
// vector with the routines but not their record of the reset (PavokComInt).
int PavokInt33(PavokRegs* r) {
  if (r == nullptr || pavok::InstalledMouseDriver() == nullptr) return PAVOK_INT33_NO_DRIVER;
  pavok::Registers regs = pavok::FromPavokRegs(*r);
  pavok::CallMouseDriver(regs, regs);
  pavok::StorePavokRegs(regs, *r);
  return PAVOK_INT33_DONE;
}

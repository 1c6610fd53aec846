// SPDX-License-Identifier: MIT
#include "pavok/internal.h"

using pavok::InRegs;
using pavok::OutRegs;

// Resets the driver and the two remembered states; may be called again at any
// time, so it does not look at PavokComInt first and never reports an error.
void PavokInt(int16_t* Ck, int16_t* Buttons) {
  Pavok.PavokComRC = 0;
  Pavok.PavokComCsr = 0;
  Pavok.PavokComPen = 0;
  InRegs.AX = pavok::kResetAndStatus;
  pavok::ResetInstall = pavok::MouseDriverInstalls();  // the driver reset now
  pavok::CallDriver();
  const int16_t presence = OutRegs.AX;
  *Ck = presence;
  *Buttons = OutRegs.BX;
  Pavok.PavokComInt = (presence == pavok::kMousePresent) ? -1 : 0;
}

// SPDX-License-Identifier: MIT
#include "pavok/internal.h"

using pavok::InRegs;

namespace {

// Shows/hides or switches on/off only when the state changes between zero and
// non-zero; the new state is remembered as given, also when no call was needed.
void ChangeState(int16_t& remembered, int16_t wanted, pavok::DriverFunction on_function,
                 pavok::DriverFunction off_function) {
  if (pavok::RefusedWithoutMouse()) return;
  if (wanted != 0 && remembered == 0) {
    InRegs.AX = on_function;
    pavok::CallDriver();
  }
  if (wanted == 0 && remembered != 0) {
    InRegs.AX = off_function;
    pavok::CallDriver();
  }
  remembered = wanted;
}

}  // namespace

void PavokSet(int16_t Set) { ChangeState(Pavok.PavokComCsr, Set, pavok::kShowCursor, pavok::kHideCursor); }

void PavokPen(int16_t MPen) { ChangeState(Pavok.PavokComPen, MPen, pavok::kLightPenOn, pavok::kLightPenOff); }

// The shape goes to the driver as given: no range is fixed for any parameter.
void PavokCsr(int16_t CType, int16_t Parm1, int16_t Parm2) {
  if (pavok::RefusedWithoutMouse()) return;
  InRegs.AX = pavok::kTextCursorShape;
  InRegs.BX = CType;
  InRegs.CX = Parm1;
  InRegs.DX = Parm2;
  pavok::CallDriver();
}

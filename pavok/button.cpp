// SPDX-License-Identifier: MIT
#include "pavok/internal.h"

using pavok::DriverToCell;
using pavok::InRegs;
using pavok::OutRegs;

namespace {

// Asks the driver for one button's release data until a reply counts a release and
// shows the button up (AX, the buttons down after the call). A count while it is
// still down is of releases from before the press this call saw: it is dropped (the
// count restarts with each query) and the wait goes on. False when the driver went
// away meanwhile: nothing is left to wait on.
bool AwaitRelease(int16_t button) {
  for (;;) {
    InRegs.AX = pavok::kReleaseData;
    InRegs.BX = button;
    if (!pavok::CallDriver()) return false;
    if (OutRegs.BX != 0 && (OutRegs.AX & pavok::ButtonBit(button)) == 0) return true;
  }
}

}  // namespace

// Reports the buttons and the mouse cell; when a button is down, waits for its
// release and reports that cell too, so one call captures a whole click, and returns
// only after every button it saw down has come up. The outputs are written, in their
// order, once the click is whole: a driver that goes away during the wait leaves
// them all untouched, as any -1 does.
void PavokKey(int16_t* Mk, int16_t* PRow, int16_t* PCol, int16_t* RRow, int16_t* RCol) {
  if (pavok::RefusedWithoutMouse()) return;
  InRegs.AX = pavok::kPositionAndButtons;
  pavok::CallDriver();
  const int16_t state = OutRegs.BX;
  const int16_t press_col = DriverToCell(OutRegs.CX);
  const int16_t press_row = DriverToCell(OutRegs.DX);

  // Bits 0, 1 and 2 of the state are the buttons function 6 numbers 0, 1 and 2;
  // each one that is down is waited for in turn. Other bits name no button, so a
  // state with none of these three waits for nothing and the release cell is the
  // status reply's own.
  for (int16_t button = pavok::kLeftButton; button <= pavok::kMiddleButton; ++button) {
    if ((state & pavok::ButtonBit(button)) != 0 && !AwaitRelease(button)) {
      Pavok.PavokComRC = -1;
      return;
    }
  }
  *Mk = state;
  *PCol = press_col;
  *PRow = press_row;
  if (state == 0) return;
  *RCol = DriverToCell(OutRegs.CX);
  *RRow = DriverToCell(OutRegs.DX);
}

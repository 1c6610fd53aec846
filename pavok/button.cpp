#include "pavok/internal.h"

using pavok::DriverToCell;
using pavok::InRegs;
using pavok::OutRegs;

namespace {

// Asks the driver for one button's release data until it counts a release.
// The count may include a release from before the call; that ends the wait too.
void AwaitRelease(int16_t button) {
  int16_t released = 0;
  while (released == 0) {
    InRegs.AX = pavok::kReleaseData;
    InRegs.BX = button;
    pavok::CallDriver();
    released = OutRegs.BX;
  }
}

}  // namespace

// Reports the buttons and the mouse cell; when a button is down, waits for its
// release and reports that cell too, so one call captures a whole click.
void PavokKey(int16_t* Mk, int16_t* PRow, int16_t* PCol, int16_t* RRow, int16_t* RCol) {
  if (pavok::RefusedWithoutMouse()) return;
  InRegs.AX = pavok::kPositionAndButtons;
  pavok::CallDriver();
  const int16_t state = OutRegs.BX;
  *Mk = state;
  *PCol = DriverToCell(OutRegs.CX);
  *PRow = DriverToCell(OutRegs.DX);
  if (state == 0) return;

  // Bits 0, 1 and 2 of the state are the buttons function 6 numbers 0, 1 and 2;
  // each one that is down is waited for in turn. Other bits name no button, so a
  // state with none of these three waits for nothing and the release cell is the
  // status reply's own.
  for (int16_t button = pavok::kLeftButton; button <= pavok::kMiddleButton; ++button) {
    if ((state & pavok::ButtonBit(button)) != 0) AwaitRelease(button);
  }
  *RCol = DriverToCell(OutRegs.CX);
  *RRow = DriverToCell(OutRegs.DX);
}

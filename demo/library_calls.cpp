// SPDX-License-Identifier: MIT
// The program's library calls: made only while there is a mouse, and each followed
// by the result-code test.
#include "PAVOKCOM.h"
#include "demo/pavokdem.h"
#include "demo/state.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/system.h"

namespace pavokdem {
namespace {

bool HaveMouse() { return Pavok.PavokComInt == -1; }

}  // namespace

void LibraryErrorStop(std::string_view message) {
  // Written where the cursor stands; the screen and the mouse cursor stay as they are.
  pavok::Write("Error #");
  pavok::WriteNumber(Pavok.PavokComRC);
  pavok::WriteLine(message);
  pavok::FatalStop(200);
}

void CheckResult(std::string_view message) {
  if (Pavok.PavokComRC != 0) LibraryErrorStop(message);
}

void MouseCursor(int on) {
  if (!HaveMouse()) return;
  PavokSet(static_cast<std::int16_t>(on));
  CheckResult(kPavokSetFailed);
}

void LimitMouseToBoxes() {
  if (!HaveMouse()) return;
  // The nine boxes' rectangle: box 1's top-left cell to box 9's bottom-right.
  PavokWin(static_cast<std::int16_t>(BoxTop(1)), static_cast<std::int16_t>(BoxLeft(1)),
           static_cast<std::int16_t>(BoxTop(9) + kBoxRows - 1), static_cast<std::int16_t>(BoxLeft(9) + kBoxCols - 1));
  CheckResult(kPavokWinFailed);
}

void CaptureClick() {
  if (!HaveMouse()) return;
  PavokKey(Mk, PRow, PCol, RRow, RCol);
  CheckResult(kPavokKeyFailed);
}

}  // namespace pavokdem

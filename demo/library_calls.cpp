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
  PavokWin(5, 4, 19, 77);  // the nine boxes' rectangle
  CheckResult(kPavokWinFailed);
}

void CaptureClick() {
  if (!HaveMouse()) return;
  PavokKey(Mk, PRow, PCol, RRow, RCol);
  CheckResult(kPavokKeyFailed);
}

}  // namespace pavokdem

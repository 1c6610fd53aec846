// SPDX-License-Identifier: MIT
#include "demo/pavokdem.h"
#include "demo/state.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/system.h"

namespace pavokdem {
namespace {

// Page 9 prints instead of documenting; each command is waited for, and what they
// report is not looked at.
void PrintDocumentation() {
  pavok::Locate(12, 37);
  pavok::WriteLine(kPrintWorking);
  pavok::RunCommand(kPrintDocCommand);
  pavok::RunCommand(kPrintRegCommand);
  pavok::Locate(12, 37);
  pavok::WriteLine(kPrintDone);  // covers "Working" exactly
}

}  // namespace

void ShowHelpPage(int n) {
  pavok::ClearScreen();
  ForgetShownClock();
  for (int row : kPageFrameRowNumbers) {
    pavok::Locate(row, 1);
    pavok::Write(PageFrameRow(row));
  }
  pavok::Locate(4, 1);
  for (std::string_view text : PageText(n)) pavok::WriteLine(text);
  if (n == 9) PrintDocumentation();

  // The mouse cursor stays off here; any key or click ends the page.
  WaitForClickOrKey(false);
}

}  // namespace pavokdem

// SPDX-License-Identifier: MIT
#include "PAVOKCOM.h"
#include "demo/pavokdem.h"
#include "demo/state.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/system.h"

namespace pavokdem {

const std::array<std::string_view, 4> kTitleLines = {
    "Pavok - Mouse Control Interface Subroutines",
    "               Demo Program                ",
    "    Version 1.0 - Released on 03-24-89     ",
    "   Shareware - see PAVOK.REG to register   ",
};

namespace {

// To the nearest whole number, halves away from zero, without the maths library:
// the program then maps no more of it than it needs.
long NearestWhole(double x) { return static_cast<long>(x < 0 ? x - 0.5 : x + 0.5); }

void ReportButtons() {
  switch (Buttons) {
    case -1: pavok::WriteLine("    and it has the standard two buttons."); break;
    case 0: pavok::WriteLine("    and it has MORE than two buttons."); break;
    case 3: pavok::WriteLine("    and it is a Mouse System Mouse."); break;
    default:
      pavok::Write("    has a return of ");
      pavok::WriteNumber(Buttons);
      pavok::WriteLine(" for buttons.");
  }
}

}  // namespace

void StartUp() {
  std::array<std::string, 4> titles;
  for (std::size_t i = 0; i < titles.size(); ++i) titles[i] = std::string(kTitleLines[i]) + '\r';

  pavok::ClearScreen();
  pavok::WriteLine("");
  for (const std::string& title : titles) {
    // Centred by the stored length, carriage return included: 18 spaces each.
    const auto indent = NearestWhole((80 - static_cast<int>(title.size())) / 2.0);
    pavok::Write(std::string(static_cast<std::size_t>(indent), ' '));
    pavok::Write(title);
  }
  pavok::WriteLine("");

  PavokInt(Ck, Buttons);
  CheckResult(kPavokIntFailed);
  if (Ck != -1) {
    pavok::WriteLine("Can not locate Mouse Hardware and/or driver!");
    pavok::EndProgram();
  }
  pavok::WriteLine("Mouse Hardware and Driver are installed");
  ReportButtons();
  pavok::WriteLine("Press any key to continue.....");

  // Only a key continues; the mouse is not looked at.
  KeyText.clear();
  while (KeyText.empty()) KeyText = pavok::PollKey();
}

}  // namespace pavokdem

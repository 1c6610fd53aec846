// SPDX-License-Identifier: MIT
#include "PAVOKKEY.h"
#include "demo/pavokdem.h"
#include "demo/state.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/system.h"

namespace pavokdem {
namespace {

const std::string kEsc(1, PAVOK_KEY_ESC);
const std::string kEnter(1, PAVOK_KEY_ENTER);
const std::string kTab(1, PAVOK_KEY_TAB);
const std::string kShiftTab{'\0', PAVOK_SCAN_SHIFT_TAB};

constexpr std::string_view kBadClick = "Invalid Mouse Position for Selction";
constexpr std::string_view kNothingSelected = "Invalid Position for Selction";
constexpr std::string_view kBadKey = "Invalid Key Pressed.";

void Message(std::string_view text) {
  pavok::Locate(25, 1);
  pavok::Write(text);
}

void Unhighlight() {
  if (Selection == 0) return;
  pavok::SetColours(7, 0);
  DrawBox(Selection);
}

void MoveHighlight(int step) {
  Unhighlight();
  Selection += step;
  if (Selection < 0) Selection = 9;
  if (Selection > 9) Selection = 0;
  if (Selection > 0) {
    pavok::SetColours(0, 7);
    DrawBox(Selection);
    pavok::SetColours(7, 0);
  }
}

}  // namespace

int SelectionLoop() {
  for (;;) {
    WaitForClickOrKey(true);
    // Every input blanks the message row first; column 80 is never written.
    Message(std::string(79, ' '));

    // Esc wins even over a click of the same pass.
    if (KeyText == kEsc) {
      pavok::SetColours(7, 0);
      pavok::ClearScreen();
      pavok::EndProgram();
    }
    if (Mk != 0) {
      // Only the press cell counts; a key of the same pass is dropped.
      Unhighlight();
      Selection = 0;
      const int box = BoxAt(PRow, PCol);
      if (box == 0) {
        Message(kBadClick);
        continue;
      }
      Selection = box;
      return Selection;
    }
    if (KeyText == kEnter) {
      if (Selection == 0) {
        Message(kNothingSelected);
        continue;
      }
      return Selection;
    }
    if (KeyText == kTab || KeyText == kShiftTab) {
      MoveHighlight(KeyText == kTab ? 1 : -1);
      continue;
    }
    Message(kBadKey);
  }
}

}  // namespace pavokdem

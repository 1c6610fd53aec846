// SPDX-License-Identifier: MIT
// The mouse buttons in each numbering the platform meets, and the one conversion
// between each pair:
// - the report's button (MouseReport::Button): Left, Middle, Right, None;
// - the driver's button numbers (function 6's BX): 0 left, 1 right, 2 middle;
// - the driver's button bits (function 3's BX, function 6's AX), which are also
//   PAVOK_BUTTON_LEFT, _RIGHT and _MIDDLE of events: 1 left, 2 right, 4 middle;
// - the terminal's SGR and X10 button codes, their two low bits: 0 left, 1 middle,
//   2 right, 3 no button (a legacy release, or motion with none held); codes 128
//   and 129 are the side buttons (Fourth, Fifth), which the driver does not count.
#pragma once

#include <cstdint>

#include "platform/mouse/mouse_report.h"

namespace pavok {

enum ButtonNumber : std::int16_t { kLeftButton = 0, kRightButton = 1, kMiddleButton = 2 };
inline constexpr int kButtonCount = 3;
inline constexpr int kNoButton = -1;

inline constexpr int ButtonBit(int number) { return 1 << number; }

// The driver's number of a report's button; kNoButton for None.
inline constexpr int NumberOf(MouseReport::Button button) {
  switch (button) {
    case MouseReport::Button::Left: return kLeftButton;
    case MouseReport::Button::Right: return kRightButton;
    case MouseReport::Button::Middle: return kMiddleButton;
    case MouseReport::Button::None:
    case MouseReport::Button::Fourth:
    case MouseReport::Button::Fifth: break;
  }
  return kNoButton;
}

// A side button, which has no driver number.
inline constexpr bool IsSideButton(MouseReport::Button button) {
  return button == MouseReport::Button::Fourth || button == MouseReport::Button::Fifth;
}

// The report's button of a driver number (0 to kButtonCount - 1).
inline constexpr MouseReport::Button ButtonOfNumber(int number) {
  switch (number) {
    case kLeftButton: return MouseReport::Button::Left;
    case kRightButton: return MouseReport::Button::Right;
    case kMiddleButton: return MouseReport::Button::Middle;
    default: return MouseReport::Button::None;
  }
}

// The report's button of a driver bit (PAVOK_BUTTON_*); None for any other value.
inline constexpr MouseReport::Button ButtonOfBit(int bit) {
  for (int number = 0; number < kButtonCount; ++number)
    if (bit == ButtonBit(number)) return ButtonOfNumber(number);
  return MouseReport::Button::None;
}

// The bit of a report's button; 0 for None.
inline constexpr int BitOf(MouseReport::Button button) {
  const int number = NumberOf(button);
  return number == kNoButton ? 0 : ButtonBit(number);
}

// Codes added to a button's: motion (a drag of the button, or with none held), the
// first of the vertical wheel's two (up; down is the next), the first of the
// horizontal wheel's (left; right is the next), the first of the side buttons'.
inline constexpr int kMotionCode = 32;
inline constexpr int kWheelCode = 64;
inline constexpr int kSideWheelCode = 66;
inline constexpr int kSideButtonCode = 128;
// The modifier bits of a button code: Shift 4, Meta (Alt) 8, Ctrl 16.
inline constexpr int kCodeModifierBits = 4 | 8 | 16;

// The button that a terminal's button code names, less its modifier and motion
// bits: the low two bits below 64, the side buttons from 128.
inline constexpr MouseReport::Button ButtonOfCode(int code) {
  if (code >= kSideButtonCode) {
    switch (code & 3) {
      case 0: return MouseReport::Button::Fourth;
      case 1: return MouseReport::Button::Fifth;
      default: return MouseReport::Button::None;
    }
  }
  switch (code & 3) {
    case 0: return MouseReport::Button::Left;
    case 1: return MouseReport::Button::Middle;
    case 2: return MouseReport::Button::Right;
    default: return MouseReport::Button::None;
  }
}

// The terminal's code of a button; 3 for None.
inline constexpr int CodeOf(MouseReport::Button button) {
  switch (button) {
    case MouseReport::Button::Left: return 0;
    case MouseReport::Button::Middle: return 1;
    case MouseReport::Button::Right: return 2;
    case MouseReport::Button::Fourth: return kSideButtonCode;
    case MouseReport::Button::Fifth: return kSideButtonCode + 1;
    case MouseReport::Button::None: break;
  }
  return 3;
}

// The PAVOK_MOD_ bits of a button code's modifier bits (the same order: Shift, Alt,
// Ctrl).
inline constexpr int ModifiersOfCode(int code) { return (code & kCodeModifierBits) >> 2; }

}  // namespace pavok

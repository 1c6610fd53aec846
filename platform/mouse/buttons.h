// SPDX-License-Identifier: MIT
// The mouse buttons in each numbering the platform meets, and the one conversion
// between each pair:
// - the report's button (MouseReport::Button): Left, Middle, Right, None;
// - the driver's button numbers (function 6's BX): 0 left, 1 right, 2 middle;
// - the driver's button bits (function 3's BX, function 6's AX), which are also
//   PAVOK_BUTTON_LEFT, _RIGHT and _MIDDLE of events: 1 left, 2 right, 4 middle;
// - the terminal's SGR and X10 button codes, their two low bits: 0 left, 1 middle,
//   2 right, 3 no button (a legacy release, or motion with none held).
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
    case MouseReport::Button::None: break;
  }
  return kNoButton;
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

// The button that the low two bits of a terminal's button code name.
inline constexpr MouseReport::Button ButtonOfCode(int code) {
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
    case MouseReport::Button::None: break;
  }
  return 3;
}

// Codes added to a button's: motion (a drag of the button, or with none held), and
// the first of the vertical wheel's two (up; down is the next).
inline constexpr int kMotionCode = 32;
inline constexpr int kWheelCode = 64;

}  // namespace pavok

// SPDX-License-Identifier: MIT
// Mouse reports built for the driver's tests, as the decoder would hand them on.
#pragma once

#include "platform/mouse/mouse_report.h"

namespace pavok::testing {

inline MouseReport Report(MouseReport::Action action, MouseReport::Button button, int col, int row, int modifiers = 0) {
  MouseReport report;
  report.action = action;
  report.button = button;
  report.col = col;
  report.row = row;
  report.modifiers = modifiers;
  return report;
}
inline MouseReport Move(int col, int row) {
  return Report(MouseReport::Action::Motion, MouseReport::Button::None, col, row);
}
// `steps` notches of the vertical wheel: -1 up, +1 down each.
inline MouseReport Wheel(int col, int row, int steps) {
  MouseReport report = Report(MouseReport::Action::Wheel, MouseReport::Button::None, col, row);
  report.wheel = steps;
  return report;
}

}  // namespace pavok::testing

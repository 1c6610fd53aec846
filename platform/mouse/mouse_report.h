// SPDX-License-Identifier: MIT
// One mouse report of the terminal, as the input decoder hands it to the driver.
#pragma once

#include <cstdint>

namespace pavok {

// One mouse report of the terminal, in its cells.
struct MouseReport {
  // Wheel: one notch of the vertical wheel, `wheel` says which way.
  enum class Action : std::uint8_t { Press, Release, Motion, Wheel };
  // None: a release that names no button (the legacy encoding), motion with no
  // button held, or a wheel.
  enum class Button : std::uint8_t { Left, Middle, Right, None };
  Action action = Action::Motion;
  Button button = Button::None;
  int col = 1;  // from 1; absurd values are saturated to [1, 32767]
  int row = 1;
  int wheel = 0;  // -1 up, +1 down; 0 for other actions
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

}  // namespace pavok

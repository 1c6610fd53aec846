// SPDX-License-Identifier: MIT
// One mouse report of the terminal, as the input decoder hands it to the driver.
#pragma once

#include <cstdint>

namespace pavok {

// One mouse report of the terminal, in its cells.
struct MouseReport {
  // Wheel: one notch of a wheel, `wheel` (vertical) or `hwheel` says which way.
  enum class Action : std::uint8_t { Press, Release, Motion, Wheel };
  // None: a release that names no button (the legacy encoding), motion with no
  // button held, or a wheel. Fourth and Fifth: the side buttons of mice that have
  // them (the terminal's buttons 8 and 9, back and forward).
  enum class Button : std::uint8_t { Left, Middle, Right, None, Fourth, Fifth };
  Action action = Action::Motion;
  Button button = Button::None;
  int col = 1;  // from 1; absurd values are saturated to [1, 32767]
  int row = 1;
  int wheel = 0;      // -1 up, +1 down; 0 for other actions
  int hwheel = 0;     // -1 left, +1 right; 0 for other actions
  int modifiers = 0;  // PAVOK_MOD_ bits held with it, as the terminal reports them
  // Where in the cell, in the driver's virtual pixels (0-7 across and down), for a
  // terminal that reports pixels; 0 where it reports whole cells.
  int sub_x = 0;
  int sub_y = 0;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

}  // namespace pavok

// One mouse report of the terminal, as the input decoder hands it to the driver.
#pragma once

#include <cstdint>

namespace pavok {

// One mouse report of the terminal, in its cells.
struct MouseReport {
  enum class Action : std::uint8_t { Press, Release, Motion };
  // None: a release that names no button (the legacy encoding), or motion with no
  // button held.
  enum class Button : std::uint8_t { Left, Middle, Right, None };
  Action action = Action::Motion;
  Button button = Button::None;
  int col = 1;  // from 1; absurd values are saturated to [1, 32767]
  int row = 1;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

}  // namespace pavok

// SPDX-License-Identifier: MIT
// Figures of pavokdem alone: start-up, the menu build, Tab to frame, typed-ahead
// keys. Each is printed beside its goal; none fails on a time.
#pragma once

#include <string>

namespace pavok::bench {

// Measures and prints them (only with `measure`); leaves the menu's text in
// `screen_file`, 25 lines, for the peers to draw. False when pavokdem did not reach
// its menu.
bool MeasureDemoAlone(const std::string& screen_file, bool measure);

}  // namespace pavok::bench

// SPDX-License-Identifier: MIT
// Whether a screenshot of the terminal shows the program in the terminal's own
// colours: every blank cell in the normal pair shows the theme's background, every
// blank inverted cell (a highlighted box, the mouse cursor) its foreground.
#pragma once

#include "compat/cell_geometry.h"
#include "compat/replayed_screen.h"
#include "compat/screen_checks.h"
#include "compat/screenshot.h"

namespace pavok::compat {

struct Theme {
  Rgb fore;
  Rgb back;
};

Verdict ThemeColours(const ReplayedScreen& s, const Screenshot& shot, const CellGeometry& cells, Theme theme);

}  // namespace pavok::compat

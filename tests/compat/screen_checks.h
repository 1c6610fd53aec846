// SPDX-License-Identifier: MIT
// Checks of what a replayed screen shows a user. Each says what it saw when it
// does not hold.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "compat/replayed_screen.h"

namespace pavok::compat {

struct Verdict {
  bool ok = false;
  std::string seen;  // what was there instead, when not ok
};

// The start-up report: title, the driver found with two buttons, the prompt.
Verdict StartUpShown(const ReplayedScreen& s);
// The menu: heading and help rows, and the clock painted over its placeholder.
Verdict MenuShown(const ReplayedScreen& s);
// The menu's heading and help rows, whatever its clock shows.
Verdict MenuFrameShown(const ReplayedScreen& s);
// The clock row shows a date and a time, not their placeholders "mm/dd/yy" and
// "hh:mm:ss" (the menu and the pages have it in the same place).
Verdict ClockShown(const ReplayedScreen& s);
// The time the clock shows, "" while it shows none.
std::string ShownClockTime(const ReplayedScreen& s);
// Help page n (1-9): its title row and the return prompt.
Verdict PageShown(const ReplayedScreen& s, int n);
// Page 9 once both files have gone to the printer.
Verdict PrintedShown(const ReplayedScreen& s);
// The message row begins with `text`.
Verdict MessageShown(const ReplayedScreen& s, std::string_view text);
// The mouse cursor, an inverted cell, stands at (row, col) and nowhere else in the
// mouse's rectangle.
Verdict PointerAt(const ReplayedScreen& s, int row, int col);
// Box n (0: none) is in reverse video, borders included, and the others are plain.
// One cell may differ: the mouse cursor's.
Verdict BoxHighlighted(const ReplayedScreen& s, int n);

// Exact: each frame cell shows its code page 437 glyph (╔ ═ ┌ ─ ...). Shape: a
// line-drawing glyph of the same part, single lines standing in for double ones,
// as a terminal's line-drawing set has them.
enum class GlyphMatch { Exact, Shape };
Verdict FrameGlyphs(const ReplayedScreen& s, GlyphMatch match);

// After the end: mouse reporting off in every mode, the cursor shown, autowrap
// back on. `modes` are the DEC private modes the whole output left set.
Verdict ModesGivenBack(const ReplayedScreen& s, const std::map<int, bool>& modes, int keyboard_flags_left = 0);

// A text as the failure messages quote it: control bytes escaped, trailing blanks
// dropped unless `keep_blanks`.
std::string Quoted(std::string_view text, bool keep_blanks = false);

}  // namespace pavok::compat

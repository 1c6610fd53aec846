// SPDX-License-Identifier: MIT
#include "workload_check.h"

#include <cstdio>

#include "e2e/demo_screens.h"

namespace pavok::bench {
namespace {

// The terminal's colour index a as the PC's colour: the order of the first eight
// differs (blue and red, cyan and brown swap), the bright ones follow.
int PcColour(int a) {
  static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return a < 0 || a > 15 ? -1 : (a & 8) | kPc[a & 7];
}

}  // namespace

WorkloadScreen ExpectedScreen(int kind, int steps) {
  WorkloadScreen s;
  WorkFirst(kind, s.cells);
  for (int k = 1; k <= steps; ++k) WorkStep(kind, k, s.cells);
  return s;
}

std::string FirstDifference(const e2e::PtyTerminal& t, const WorkloadScreen& want) {
  for (int r = 0; r < WORK_ROWS; ++r) {
    for (int c = 0; c < WORK_COLS; ++c) {
      const WorkCell w = want.cells[r][c];
      const e2e::ScreenCell cell = t.Cell(r + 1, c + 1);
      int fg = PcColour(e2e::SeenPcFg(cell));
      if (cell.bold && !cell.reverse && fg >= 0 && fg < 8) fg |= 8;
      const int bg = PcColour(e2e::SeenPcBg(cell));
      const bool blank = w.ch == ' ';
      if (cell.text == std::string(1, w.ch) && bg == w.attr >> 4 && (blank || fg == (w.attr & 0x0F))) continue;
      char text[160];
      std::snprintf(text, sizeof text, "row %d col %d: shown '%s' in %d on %d, wanted '%c' in %d on %d", r + 1, c + 1,
                    cell.text.c_str(), fg, bg, w.ch, w.attr & 0x0F, w.attr >> 4);
      return text;
    }
  }
  return "";
}

}  // namespace pavok::bench

// SPDX-License-Identifier: MIT
#include "demo/pavokdem.h"
#include "demo/state.h"
#include "platform/runtime/console_calls.h"

namespace pavokdem {

void DrawBox(int n) {
  const auto& rows = BoxRows(n);
  for (int i = 0; i < kBoxRows; ++i) {
    pavok::Locate(BoxTop(n) + i, BoxLeft(n));
    pavok::Write(rows[i]);
  }
}

int BoxAt(int row, int col) {
  for (int n = 1; n <= 9; ++n) {
    if (row >= BoxTop(n) && row < BoxTop(n) + kBoxRows && col >= BoxLeft(n) && col < BoxLeft(n) + kBoxCols) return n;
  }
  return 0;
}

int EnterMenu() {
  MouseCursor(0);
  pavok::ClearScreen();
  pavok::SetColours(7, 0);
  // Each frame row fills its row exactly, so they follow one another unpositioned.
  for (const std::string& row : MenuFrameRows()) pavok::Write(row);
  for (int n = 1; n <= 9; ++n) DrawBox(n);
  // Empty shown texts make the loop's first pass paint the clock.
  ForgetShownClock();
  LimitMouseToBoxes();
  Selection = 0;
  return SelectionLoop();
}

}  // namespace pavokdem

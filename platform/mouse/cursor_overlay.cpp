// SPDX-License-Identifier: MIT
#include "platform/mouse/cursor_overlay.h"

namespace pavok {

// Changes the cell in the frame itself, so a second call would apply the masks again.
void ApplyCursorOverlay(VideoMemory& frame, const CursorOverlay& overlay) {
  if (!overlay.visible || overlay.hardware) return;
  if (overlay.row < 1 || overlay.row > frame.Rows() || overlay.col < 1 || overlay.col > frame.Cols()) {
    return;
  }
  Cell& cell = frame.at(overlay.row, overlay.col);
  auto word = static_cast<std::uint16_t>(cell.attr << 8 | cell.ch);
  // With the default masks 0x0741, a grey A on black, becomes 0x7041, black on grey.
  word = static_cast<std::uint16_t>((word & overlay.screen_mask) ^ overlay.cursor_mask);
  cell.ch = static_cast<std::uint8_t>(word & 0xFF);
  cell.attr = static_cast<std::uint8_t>(word >> 8);
}

}  // namespace pavok

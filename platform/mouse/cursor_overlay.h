// SPDX-License-Identifier: MIT
// The mouse cursor as the renderer draws it over video memory.
#pragma once

#include <cstdint>

#include "platform/console/video_memory.h"

namespace pavok {

struct CursorOverlay {
  bool visible = false;   // the driver's hide counter is 0
  bool hardware = false;  // the terminal's own cursor instead of a changed cell
  int row = 1;            // the cell under the pointer, from 1
  int col = 1;
  // Software cursor: the cell word (attribute high, character low) is ANDed with the
  // screen mask and XORed with the cursor mask.
  std::uint16_t screen_mask = 0x77FF;
  std::uint16_t cursor_mask = 0x7700;
  // Hardware cursor: a block when the scan lines cover most of the cell, else an
  // underline.
  bool block = false;
  friend bool operator==(const CursorOverlay&, const CursorOverlay&) = default;
};

// Applies a visible software cursor to its cell; other overlays change nothing.
void ApplyCursorOverlay(VideoMemory& frame, const CursorOverlay& overlay);

}  // namespace pavok

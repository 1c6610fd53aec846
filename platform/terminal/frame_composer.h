// SPDX-License-Identifier: MIT
// Keeps the frame to show (video memory, then the mouse cursor over it) and brings
// it up to date row by row: only the rows written since (by their marks) and those
// the pointer leaves or enters are copied again.
#pragma once

#include <array>
#include <cstdint>

#include "platform/console/video_memory.h"
#include "platform/mouse/cursor_overlay.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/row_moves.h"

namespace pavok {

class FrameComposer {
 public:
  // The frame of `memory` with `overlay`. `rows` tells the rows that may differ
  // from the frame composed before; all of them, and `whole` true, for the first
  // frame and one of a new size.
  const Frame& Compose(const VideoMemory& memory, const CursorOverlay& overlay, ChangedRows& rows, bool& whole);

 private:
  Frame frame_;
  std::array<std::uint64_t, kMaxScreenRows + 1> marks_{};  // the rows' marks when copied
  CursorOverlay overlay_;
  bool composed_ = false;
};

}  // namespace pavok

// SPDX-License-Identifier: MIT
// The driver's virtual screen for a text mode: its size in cells gives the largest
// coordinates (function 38), the default limits (7 and 8) and the centre a reset puts
// the pointer on. Every one of them comes from VirtualScreenOf, nothing else.
#pragma once

#include "platform/console/video_memory.h"
#include "platform/mouse/driver_functions.h"

namespace pavok {

struct VirtualScreen {
  int cols;
  int rows;
  int max_x;  // the last pixel across and down: 8 per cell
  int max_y;
  int centre_x;  // the top-left pixel of the centre cell
  int centre_y;
};

constexpr VirtualScreen VirtualScreenOf(int cols, int rows) {
  return {cols,
          rows,
          cols * kPixelsPerCell - 1,
          rows * kPixelsPerCell - 1,
          (cols / 2) * kPixelsPerCell,
          (rows / 2) * kPixelsPerCell};
}

// The console's one text mode today, 80x25: x 0-639, y 0-199.
inline constexpr VirtualScreen kTextScreen = VirtualScreenOf(kScreenCols, kScreenRows);

}  // namespace pavok

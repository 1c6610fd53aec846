// SPDX-License-Identifier: MIT
// The mouse driver's interface numbers: function numbers loaded into AX, and the
// virtual screen the driver counts in. The button numbers and bits are in buttons.h.
#pragma once

#include <cstdint>

#include "platform/console/video_memory.h"
#include "platform/mouse/buttons.h"

namespace pavok {

// The function a call asks for, in AX. Function 6 answers in AX too: the button
// state after the call (bits as function 3's), as the PC's driver does.
enum DriverFunction : std::int16_t {
  kResetAndStatus = 0,
  kShowCursor = 1,
  kHideCursor = 2,
  kPositionAndButtons = 3,
  kSetPosition = 4,
  kReleaseData = 6,
  kHorizontalLimits = 7,
  kVerticalLimits = 8,
  kTextCursorShape = 10,
  kLightPenOn = 13,
  kLightPenOff = 14,
};

// Function 0's AX when a mouse is there, and its two-button code in BX.
inline constexpr std::int16_t kMousePresent = -1;
inline constexpr std::int16_t kTwoButtons = -1;

// Function 10's cursor types in BX.
enum CursorType : std::int16_t { kSoftwareCursor = 0, kHardwareCursor = 1 };

// The text screen in the driver's virtual pixels: 8 per cell each way.
inline constexpr int kPixelsPerCell = 8;
inline constexpr int kScreenPixelsX = kScreenCols * kPixelsPerCell;  // x 0-639
inline constexpr int kScreenPixelsY = kScreenRows * kPixelsPerCell;  // y 0-199

}  // namespace pavok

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
  kResetAndStatus = 0x00,
  kShowCursor = 0x01,
  kHideCursor = 0x02,
  kPositionAndButtons = 0x03,
  kSetPosition = 0x04,
  kPressData = 0x05,
  kReleaseData = 0x06,
  kHorizontalLimits = 0x07,
  kVerticalLimits = 0x08,
  kGraphicsCursor = 0x09,
  kTextCursorShape = 0x0A,
  kMotionCounters = 0x0B,
  kSetHandler = 0x0C,
  kLightPenOn = 0x0D,
  kLightPenOff = 0x0E,
  kMickeyRatio = 0x0F,
  kHideArea = 0x10,
  kWheelCheck = 0x11,
  kSpeedThreshold = 0x13,
  kExchangeHandler = 0x14,
  kStateSize = 0x15,
  kSaveState = 0x16,
  kRestoreState = 0x17,
  kSetAlternateHandler = 0x18,
  kGetAlternateHandler = 0x19,
  kSetSensitivity = 0x1A,
  kGetSensitivity = 0x1B,
  kInterruptRate = 0x1C,
  kSetPage = 0x1D,
  kGetPage = 0x1E,
  kDisableDriver = 0x1F,
  kEnableDriver = 0x20,
  kSoftwareReset = 0x21,
  kSetLanguage = 0x22,
  kGetLanguage = 0x23,
  kVersion = 0x24,
  kMaximumCoordinates = 0x26,
  kMasksAndMickeys = 0x27,
  kHotSpot = 0x2A,
  kVirtualLimits = 0x31,
  kActiveFunctions = 0x32,
};

// Function 0's AX when a mouse is there, and its two-button code in BX.
inline constexpr std::int16_t kMousePresent = -1;
inline constexpr std::int16_t kTwoButtons = -1;
// A function's refusal in AX (no room for a handler, a buffer too small).
inline constexpr std::int16_t kRefused = -1;
// Function 17's AX: the wheel interface is there ("WM"), and CX bit 0, one wheel.
inline constexpr std::int16_t kWheelPresent = 0x574D;
inline constexpr std::int16_t kOneWheel = 1;
// Function 36: version 8.20 in BX, a PS/2 mouse (type 4, IRQ 0) in CX.
inline constexpr std::int16_t kDriverVersion = 0x0820;
inline constexpr std::int16_t kMouseTypePs2 = 4;
inline constexpr std::int16_t kTypeAndIrq = kMouseTypePs2 << 8;

// Function 10's cursor types in BX.
enum CursorType : std::int16_t { kSoftwareCursor = 0, kHardwareCursor = 1 };

// The driver's virtual pixels: 8 per cell each way. The screen's size in them is
// virtual_screen.h's.
inline constexpr int kPixelsPerCell = 8;

}  // namespace pavok

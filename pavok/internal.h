// SPDX-License-Identifier: MIT
// What the routines share and nobody outside the library sees.
#pragma once

#include <cstdint>

#include "PAVOKCOM.h"
#include "platform/mouse/driver_functions.h"
#include "platform/runtime/driver_vector.h"

namespace pavok {

// The two register records, kept for the whole run. Only AX..DX of InRegs are
// ever written, so a word a routine does not set keeps what the previous call
// left in it; OutRegs is overwritten by every call.
extern Registers InRegs;
extern Registers OutRegs;

// The driver vector's install count when PavokInt last reset the driver. Once it
// differs, the driver that was reset has gone (or another stands in its place).
extern std::uint32_t ResetInstall;

// Issues the mouse interrupt with InRegs; the reply lands in OutRegs. False, with
// no call made, when the driver PavokInt reset is no longer the one installed.
bool CallDriver();

// The steps every routine but PavokInt starts with: clear the result code, and
// refuse with -1 while no mouse is initialised, or while the driver PavokInt reset
// is gone. True means: return now.
bool RefusedWithoutMouse();

// Text cells to driver coordinates (8 per cell) and back, in 16-bit arithmetic;
// the division truncates toward zero, so -1 is cell 1 and -8 is cell 0.
std::int16_t CellToDriver(std::int16_t cell);
std::int16_t DriverToCell(std::int16_t coordinate);

}  // namespace pavok

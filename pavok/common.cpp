// SPDX-License-Identifier: MIT
#include "pavok/internal.h"

// Holds the state the mouse routines share and gates their driver calls: a call goes through only
// while the install count still equals the one PavokInt stored.
PavokCommon Pavok = {0, 0, 0, 0};

namespace pavok {

Registers InRegs;
Registers OutRegs;
std::uint32_t ResetInstall = 0;

namespace {

bool ResetDriverInstalled() { return MouseDriverInstalls() == ResetInstall; }

}  // namespace

bool CallDriver() {
  if (!ResetDriverInstalled()) return false;
  CallMouseDriver(InRegs, OutRegs);
  return true;
}

// PavokComInt keeps what PavokInt found; only a later PavokInt changes it.
bool RefusedWithoutMouse() {
  Pavok.PavokComRC = 0;
  if (Pavok.PavokComInt != 0 && ResetDriverInstalled()) return false;
  Pavok.PavokComRC = -1;
  return true;
}

// Cells count from 1 and coordinates from 0: cell 80 gives 79 * 8 = 632.
std::int16_t CellToDriver(std::int16_t cell) { return static_cast<std::int16_t>((cell - 1) * kPixelsPerCell); }

std::int16_t DriverToCell(std::int16_t coordinate) {
  return static_cast<std::int16_t>(coordinate / kPixelsPerCell + 1);
}

}  // namespace pavok

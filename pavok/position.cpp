// SPDX-License-Identifier: MIT
#include "pavok/internal.h"

using pavok::CellToDriver;
using pavok::InRegs;

namespace {

bool IsRow(int16_t row) { return row >= 1 && row <= pavok::kScreenRows; }
bool IsColumn(int16_t col) { return col >= 1 && col <= pavok::kScreenCols; }

// Sets one pair of limits, horizontal or vertical, in cells.
void Limit(pavok::DriverFunction function, int16_t minimum, int16_t maximum) {
  InRegs.AX = function;
  InRegs.CX = CellToDriver(minimum);
  InRegs.DX = CellToDriver(maximum);
  pavok::CallDriver();
}

}  // namespace

// A bad parameter is reported by its number, and the driver is left alone.
void PavokLoc(int16_t Row, int16_t Col) {
  if (pavok::RefusedWithoutMouse()) return;
  if (!IsRow(Row)) {
    Pavok.PavokComRC = 1;
    return;
  }
  if (!IsColumn(Col)) {
    Pavok.PavokComRC = 2;
    return;
  }
  InRegs.AX = pavok::kSetPosition;
  InRegs.CX = CellToDriver(Col);
  InRegs.DX = CellToDriver(Row);
  pavok::CallDriver();
}

// The corners are not put in order: the driver gets them as computed.
void PavokWin(int16_t ULRow, int16_t ULCol, int16_t LRRow, int16_t LRCol) {
  if (pavok::RefusedWithoutMouse()) return;
  const bool valid[] = {IsRow(ULRow), IsColumn(ULCol), IsRow(LRRow), IsColumn(LRCol)};
  for (int16_t number = 1; number <= 4; ++number) {
    if (!valid[number - 1]) {
      Pavok.PavokComRC = number;
      return;
    }
  }
  Limit(pavok::kHorizontalLimits, ULCol, LRCol);
  Limit(pavok::kVerticalLimits, ULRow, LRRow);
}

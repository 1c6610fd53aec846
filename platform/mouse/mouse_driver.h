// SPDX-License-Identifier: MIT
// What answers the mouse interrupt: the register record and the driver interface.
#pragma once

#include <cstdint>

#include "PAVOKI33.h"

namespace pavok {

// An event handler as a program installs it (functions 12, 20 and 24).
using MouseHandler = PavokMouseHandler;

// A driver register record: eight 16-bit words in interrupt order, then ES and what
// a program passes where the PC passed a far pointer in ES:DX.
struct Registers {
  std::int16_t AX = 0, BX = 0, CX = 0, DX = 0, BP = 0, SI = 0, DI = 0, FLAGS = 0;
  std::int16_t ES = 0;
  MouseHandler handler = nullptr;
  void* buffer = nullptr;  // BX bytes
  friend bool operator==(const Registers&, const Registers&) = default;
};

// It receives the registers as loaded and changes those it answers in; a function
// it does not know leaves them alone.
class MouseDriver {
 public:
  virtual ~MouseDriver() = default;
  virtual void Interrupt(Registers& regs) = 0;
};

}  // namespace pavok

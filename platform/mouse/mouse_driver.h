// SPDX-License-Identifier: MIT
// What answers the mouse interrupt: the register record and the driver interface.
#pragma once

#include <cstdint>

namespace pavok {

// A driver register record: eight 16-bit words in interrupt order.
struct Registers {
  std::int16_t AX = 0, BX = 0, CX = 0, DX = 0, BP = 0, SI = 0, DI = 0, FLAGS = 0;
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

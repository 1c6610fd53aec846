// SPDX-License-Identifier: MIT
// A program's PavokRegs and the driver's register record, word for word.
#pragma once

#include <cstdint>

#include "PAVOKI33.h"
#include "platform/mouse/mouse_driver.h"

namespace pavok {

inline Registers FromPavokRegs(const PavokRegs& r) {
  Registers regs;
  regs.AX = static_cast<std::int16_t>(r.x.ax);
  regs.BX = static_cast<std::int16_t>(r.x.bx);
  regs.CX = static_cast<std::int16_t>(r.x.cx);
  regs.DX = static_cast<std::int16_t>(r.x.dx);
  regs.SI = static_cast<std::int16_t>(r.x.si);
  regs.DI = static_cast<std::int16_t>(r.x.di);
  regs.ES = static_cast<std::int16_t>(r.x.es);
  regs.handler = r.handler;
  regs.buffer = r.buffer;
  return regs;
}

// The words, the handler and the buffer; the rest of `r` is left as it was.
inline void StorePavokRegs(const Registers& regs, PavokRegs& r) {
  r.x.ax = static_cast<std::uint16_t>(regs.AX);
  r.x.bx = static_cast<std::uint16_t>(regs.BX);
  r.x.cx = static_cast<std::uint16_t>(regs.CX);
  r.x.dx = static_cast<std::uint16_t>(regs.DX);
  r.x.si = static_cast<std::uint16_t>(regs.SI);
  r.x.di = static_cast<std::uint16_t>(regs.DI);
  r.x.es = static_cast<std::uint16_t>(regs.ES);
  r.handler = regs.handler;
  r.buffer = regs.buffer;
}

inline PavokRegs ToPavokRegs(const Registers& regs) {
  PavokRegs r{};
  StorePavokRegs(regs, r);
  return r;
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
#include "platform/mouse/event_handlers.h"

#include <algorithm>

#include "PAVOKKEY.h"

namespace pavok {
namespace {

// Saturates instead of wrapping: 40000 becomes 32767, not -25536.
std::int16_t Word(long long value) {
  return static_cast<std::int16_t>(std::clamp<long long>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

int ShiftBitsOf(int modifiers) {
  int bits = 0;
  if ((modifiers & PAVOK_MOD_SHIFT) != 0) bits |= PAVOK_INT33_SHIFT;
  if ((modifiers & PAVOK_MOD_CTRL) != 0) bits |= PAVOK_INT33_CTRL;
  if ((modifiers & PAVOK_MOD_ALT) != 0) bits |= PAVOK_INT33_ALT;
  return bits;
}

bool HandlerTable::SetAlternate(std::int16_t mask, MouseHandler routine) {
  const int shifts = mask & kAlternateShifts;
  if (shifts == 0) return false;
  const bool removes = (mask & kAlternateEvents) == 0 || routine == nullptr;
  // The search for the same shift keys comes before the search for a free place, so SetAlternate
  // never leaves two active entries with equal shift keys.
  for (Handler& handler : alternates) {
    if (handler.Active() && (handler.mask & kAlternateShifts) == shifts) {
      handler = removes ? Handler{} : Handler{mask, routine};
      return true;
    }
  }
  // Removing a handler that is not there still succeeds.
  if (removes) return true;
  for (Handler& handler : alternates) {
    if (!handler.Active()) {
      handler = {mask, routine};
      return true;
    }
  }
  return false;
}

Handler HandlerTable::Alternate(std::int16_t mask) const {
  const int shifts = mask & kAlternateShifts;
  for (const Handler& handler : alternates)
    if (shifts != 0 && handler.Active() && (handler.mask & kAlternateShifts) == shifts) return handler;
  return {};
}

void HandlerCalls::Queue(const HandlerTable& table, const MouseEvent& event) {
  // A handler is told only the bits it asked for: mask 3 and event bits 5 give AX 1.
  if (table.main.Active() && (table.main.mask & event.bits) != 0)
    Push(table.main.routine, table.main.mask & event.bits, event);
  const int shifts = ShiftBitsOf(event.modifiers);
  for (const Handler& handler : table.alternates) {
    // Equality, not overlap: a handler for Shift alone is skipped while Shift and Ctrl are both
    // held.
    if (!handler.Active() || (handler.mask & kAlternateShifts) != shifts) continue;
    // Button number 2 presses with bit 0x20, outside 0x1F, so it never calls an alternate.
    const int bits = handler.mask & kAlternateEvents & event.bits;
    if (bits != 0) Push(handler.routine, bits, event);
  }
}

void HandlerCalls::Push(MouseHandler routine, int bits, const MouseEvent& event) {
  HandlerCall call;
  call.routine = routine;
  call.regs.AX = static_cast<std::int16_t>(bits);
  const int wheel = (bits & kWheelBit) != 0 ? std::clamp(event.wheel, -128, 127) : 0;
  // Buttons fill the low byte and the signed wheel step the high one: buttons 1 with wheel -1 give
  // 0xFF01.
  call.regs.BX = static_cast<std::int16_t>((event.buttons & 0xFF) | ((wheel & 0xFF) << 8));
  call.regs.CX = Word(event.x);
  call.regs.DX = Word(event.y);
  call.regs.SI = Word(event.mickeys_x);
  call.regs.DI = Word(event.mickeys_y);
  // Only motion alone merges, and only into the newest call, so a call with a button bit is never
  // overwritten. The newer position and buttons win while mickeys add up: 5 then 3 leave 8.
  if (bits == kMoveBit && !calls_.empty() && calls_.back().routine == routine && calls_.back().regs.AX == kMoveBit) {
    call.regs.SI = Word(static_cast<long long>(calls_.back().regs.SI) + event.mickeys_x);
    call.regs.DI = Word(static_cast<long long>(calls_.back().regs.DI) + event.mickeys_y);
    calls_.back() = call;
    return;
  }
  calls_.push_back(call);
}

// Hands out the oldest call first; with none queued, `call` stays as it was.
bool HandlerCalls::Take(HandlerCall& call) {
  if (calls_.empty()) return false;
  call = calls_.front();
  calls_.pop_front();
  return true;
}

}  // namespace pavok

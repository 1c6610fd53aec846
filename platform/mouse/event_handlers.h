// SPDX-License-Identifier: MIT
// The event handlers a program installs (functions 12, 20, 24 and 25) and the calls
// owed to them. A call is made at the poll point, never where the event is seen, so
// the driver only queues it here.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/mouse/mouse_driver.h"

namespace pavok {

// Condition bits: motion, then down and up of each button in driver order, the wheel.
inline constexpr int kMoveBit = PAVOK_INT33_MOVE;
inline constexpr int kWheelBit = PAVOK_INT33_WHEEL;
inline constexpr int PressBit(int number) { return 1 << (1 + 2 * number); }
inline constexpr int ReleaseBit(int number) { return 1 << (2 + 2 * number); }
// An alternate handler's mask: motion and the left and right buttons, then the
// shift keys that must be held, exactly.
inline constexpr int kAlternateEvents = 0x1F;
inline constexpr int kAlternateShifts = PAVOK_INT33_SHIFT | PAVOK_INT33_CTRL | PAVOK_INT33_ALT;
inline constexpr int kAlternateHandlers = 3;

// The shift bits of an alternate mask for the PAVOK_MOD_ bits of a report.
int ShiftBitsOf(int modifiers);

struct Handler {
  std::int16_t mask = 0;
  MouseHandler routine = nullptr;
  bool Active() const { return mask != 0 && routine != nullptr; }
};

// Trivially copyable: it is part of the saved state.
struct HandlerTable {
  Handler main;
  std::array<Handler, kAlternateHandlers> alternates{};

  // Function 24: false when the mask has no shift key or no place is left. The
  // same shift keys replace the handler that has them; a mask of only shift keys,
  // or no routine, removes it.
  bool SetAlternate(std::int16_t mask, MouseHandler routine);
  // Function 25: the handler for the mask's shift keys, or an inactive one.
  Handler Alternate(std::int16_t mask) const;
};

struct HandlerCall {
  MouseHandler routine = nullptr;
  Registers regs;
};

// What happened, as a handler is told it.
struct MouseEvent {
  int bits = 0;       // condition bits
  int buttons = 0;    // bits 0-2
  int wheel = 0;      // steps, for kWheelBit
  int modifiers = 0;  // PAVOK_MOD_ bits
  int x = 0;
  int y = 0;
  int mickeys_x = 0;  // of the motion that came with it
  int mickeys_y = 0;
};

// The calls owed, in the order of their events. A motion call after a motion call
// of the same routine takes its place (its mickeys added), so a flood of motion
// keeps one call; a button's call is never dropped.
class HandlerCalls {
 public:
  // Queues a call for each handler of `table` whose mask has one of the event's
  // bits: the main handler first, then the alternates that match the shift keys.
  void Queue(const HandlerTable& table, const MouseEvent& event);
  bool Take(HandlerCall& call);
  void Clear() { calls_.clear(); }
  std::size_t Size() const { return calls_.size(); }

 private:
  void Push(MouseHandler routine, int bits, const MouseEvent& event);
  std::deque<HandlerCall> calls_;
};

}  // namespace pavok

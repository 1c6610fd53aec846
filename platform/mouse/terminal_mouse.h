// SPDX-License-Identifier: MIT
// The mouse driver fed by the terminal's own mouse reports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/mouse/cursor_overlay.h"
#include "platform/mouse/driver_functions.h"
#include "platform/mouse/driver_settings.h"
#include "platform/mouse/event_handlers.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/mouse/mouse_report.h"

namespace pavok {

// Answers the PC driver's functions (driver_functions.h) with its state in virtual
// pixels, 8 per cell (x 0-639, y 0-199 on 80x25). Function 6 answers BX releases of
// the button since its last query, CX/DX where the last one was, and AX the button
// state after the call (bit 1 left, 2 right, 4 middle), so a caller can tell a
// release counted before a press from that press's own; function 5 does the same
// for presses.
//
// While the program watches the mouse, reports are queued as they arrive and applied
// when a call reads the state, so that every press is seen by at least one status
// reply (function 3) before its release is applied. The program watches the mouse
// while it has asked for the status or release data since its previous key poll;
// one that never polls keys watches from its first ask on. The pattern of poll
// points, not the time between them, tells a program that polls the mouse slowly
// from a prompt that reads only keys: a click is never lost to the first, and one
// made at the second is counted (function 6) but not replayed later as a press.
// The counting calls (5, 11, 39) take in every report queued.
//
// Events for the program's handlers are queued as reports are applied; the driver
// vector makes the calls at the poll point (TakeHandlerCall).
class TerminalMouseDriver final : public MouseDriver {
 public:
  static constexpr std::size_t kQueueCapacity = 256;

  TerminalMouseDriver();
  void Interrupt(Registers& regs) override;
  // The text mode changed: the driver resets on the new screen, as the PC's did
  // when a program set a mode and then reset it.
  void SetScreen(const VirtualScreen& screen);

  // A report from the terminal. While the program watches the mouse it is queued;
  // motion following motion replaces it, so a flood of motion takes one place, and
  // when the queue is full the oldest report is applied at once: the queue stays
  // bounded and no release goes uncounted. Otherwise it is applied as it comes.
  // Wheel reports count once function 17 turned the wheel on; the horizontal wheel
  // and the side buttons are ignored. While the driver is disabled (function 31)
  // every report is dropped.
  //
  // A terminal may keep a release for itself (one that opens its own menu on a
  // right press, say). So a report that shows a held button up (motion with no
  // button held, a press or release of another button) first releases the buttons
  // held, at the last cell the pointer was on; a typed key does too (KeyTyped). A
  // wait for a release then always ends.
  void Report(const MouseReport& report);
  // A key came from the terminal after the reports so far.
  void KeyTyped();
  std::size_t QueuedReports() const { return queue_.size(); }
  bool HasPending() const { return !queue_.empty(); }
  // Places left in the queue before the terminal's input is held up; unlimited
  // while the program does not watch the mouse (reports are applied as they come).
  std::size_t QueueRoom() const;
  // The program asked for a key. A key poll with no status or release-data call
  // since the previous one ends the watch: what is queued is applied at once.
  void KeyPolled();
  // A status or release-data call comes next: reports that arrive before it wait for
  // it. The driver vector says so before it takes in the terminal's input.
  void Watch();

  CursorOverlay Overlay() const;
  // Light-pen emulation is on (functions 13 and 14); terminals have no light pen.
  bool LightPenEmulation() const { return settings_.light_pen; }
  // The next call owed to a handler, in the order of the events; false when none.
  bool TakeHandlerCall(HandlerCall& call) { return handler_calls_.Take(call); }
  bool Disabled() const { return disabled_; }

 private:
  struct ButtonRecord {
    int count = 0;  // presses or releases since the last query of this button
    int x = 0;      // where the last one happened
    int y = 0;
  };

  // driver_calls.cpp: one function each.
  void Reset();
  void ResetAndStatus(Registers& regs);
  void Show();
  void PositionAndButtons(Registers& regs);
  void PressData(Registers& regs);
  void MotionCounters(Registers& regs, bool clear);
  void SetHandler(Registers& regs, bool exchange);
  void SetAlternateHandler(Registers& regs);
  void GetAlternateHandler(Registers& regs);
  void SetRatio(const Registers& regs);
  void SetHideArea(const Registers& regs);
  void SaveOrRestore(Registers& regs, bool save);
  void Disable(Registers& regs);
  void Masks(Registers& regs);
  void Extended(Registers& regs);

  void Enqueue(const MouseReport& report);
  void ReleaseHeld();
  void ApplyQueue();
  void ApplyForStatus();
  void ApplyForRelease();
  void Apply(const MouseReport& report);
  void ApplyWheel(const MouseReport& report);
  bool IsNewPress(const MouseReport& report) const;
  void MoveTo(const MouseReport& report);
  // The mickeys from the previous report's cell to this one's; false for none.
  bool CountMickeys(const MouseReport& report, int& dx, int& dy);
  bool PressButton(int number);
  bool ReleaseButton(int number);
  void SetLimits(Range& range, int screen_max, std::int16_t lo, std::int16_t hi);
  void ClampPosition();
  void SetCursorShape(const Registers& regs);
  void ReleaseData(Registers& regs);

  bool watching_ = false;
  bool asked_since_key_poll_ = false;  // a status or release-data call since then
  std::deque<MouseReport> queue_;
  // The buttons held and the pointer's cell once every report so far is applied.
  int reported_buttons_ = 0;
  int reported_col_ = 1;
  int reported_row_ = 1;

  VirtualScreen screen_ = kTextScreen;
  DriverSettings settings_;
  int buttons_ = 0;                                    // bit 1 left, 2 right, 4 middle
  std::array<ButtonRecord, kButtonCount> presses_{};   // by button number
  std::array<ButtonRecord, kButtonCount> releases_{};  // by button number
  ButtonRecord wheel_;                                 // steps since function 3 or 5 read them
  // Mickeys since function 11 read them, and the cell they count from; none after
  // a reset, so the first report counts from itself.
  int mickeys_x_ = 0;
  int mickeys_y_ = 0;
  bool has_base_ = false;
  long long base_x_ = 0;  // in virtual pixels
  long long base_y_ = 0;
  bool disabled_ = false;
  HandlerCalls handler_calls_;
};

}  // namespace pavok

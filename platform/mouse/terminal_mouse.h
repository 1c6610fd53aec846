// SPDX-License-Identifier: MIT
// The mouse driver fed by the terminal's own mouse reports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/mouse/cursor_overlay.h"
#include "platform/mouse/driver_functions.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/mouse/mouse_report.h"

namespace pavok {

// Answers functions 0, 1, 2, 3, 4, 6, 7, 8, 10, 13 and 14 with its state in virtual
// pixels, 8 per cell (x 0-639, y 0-199). Function 6 answers BX releases of the
// button since its last query, CX/DX where the last one was, and AX the button state
// after the call (bit 1 left, 2 right, 4 middle), so a caller can tell a release
// counted before a press from that press's own.
//
// While the program watches the mouse, reports are queued as they arrive and applied
// when a call reads the state, so that every press is seen by at least one status
// reply (function 3) before its release is applied. The program watches the mouse
// while it has asked for the status or release data since its previous key poll;
// one that never polls keys watches from its first ask on. The pattern of poll
// points, not the time between them, tells a program that polls the mouse slowly
// from a prompt that reads only keys: a click is never lost to the first, and one
// made at the second is counted (function 6) but not replayed later as a press.
class TerminalMouseDriver final : public MouseDriver {
 public:
  static constexpr std::size_t kQueueCapacity = 256;

  TerminalMouseDriver();
  void Interrupt(Registers& regs) override;

  // A report from the terminal. While the program watches the mouse it is queued;
  // motion following motion replaces it, so a flood of motion takes one place, and
  // when the queue is full the oldest report is applied at once: the queue stays
  // bounded and no release goes uncounted. Otherwise it is applied as it comes.
  // Wheel reports are ignored: the driver's functions have no wheel.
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
  bool LightPenEmulation() const { return light_pen_; }

 private:
  struct Range {
    int min;
    int max;
  };
  struct ReleaseRecord {
    int count = 0;  // releases since the last function 6 query of this button
    int x = 0;      // where the last one happened
    int y = 0;
  };

  void Reset();
  void Enqueue(const MouseReport& report);
  void ReleaseHeld();
  void ApplyQueue();
  void ApplyForStatus();
  void ApplyForRelease();
  void Apply(const MouseReport& report);
  bool IsNewPress(const MouseReport& report) const;
  void MoveToCell(long long col, long long row);
  void ReleaseButton(int number);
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

  int x_ = 0;
  int y_ = 0;
  int buttons_ = 0;                                     // bit 1 left, 2 right, 4 middle
  std::array<ReleaseRecord, kButtonCount> releases_{};  // by button number
  Range horizontal_{0, 0};
  Range vertical_{0, 0};
  int hide_counter_ = -1;  // the cursor is drawn while it is 0
  bool hardware_ = false;
  std::uint16_t screen_mask_ = 0;
  std::uint16_t cursor_mask_ = 0;
  bool block_ = false;
  bool light_pen_ = false;
};

}  // namespace pavok

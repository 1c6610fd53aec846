// SPDX-License-Identifier: MIT
#include "platform/mouse/terminal_mouse.h"

#include <algorithm>
#include <utility>

namespace pavok {
namespace {

constexpr int kMaxX = kScreenPixelsX - 1;
constexpr int kMaxY = kScreenPixelsY - 1;
// Reset puts the pointer on the top-left pixel of the centre cell (row 13, column 41).
constexpr int kCentreX = kScreenPixelsX / 2;
constexpr int kCentreY = (kScreenRows / 2) * kPixelsPerCell;
constexpr int kHideFloor = INT16_MIN;
constexpr int kCountCeiling = INT16_MAX;
// The hardware cursor's shape is given in scan lines of an 8-line character cell.
constexpr int kScanLinesPerCell = 8;

int ClampTo(long long value, int lo, int hi) { return static_cast<int>(std::clamp<long long>(value, lo, hi)); }

// Hardware cursor: scan lines of an 8-line cell; reversed lines are taken the other
// way round, lines beyond the cell are clamped into it.
bool IsBlock(std::int16_t first, std::int16_t last) {
  int top = std::clamp<int>(first, 0, kScanLinesPerCell - 1);
  int bottom = std::clamp<int>(last, 0, kScanLinesPerCell - 1);
  if (top > bottom) std::swap(top, bottom);
  return bottom - top + 1 >= 5;
}

}  // namespace

TerminalMouseDriver::TerminalMouseDriver() { Reset(); }

void TerminalMouseDriver::Reset() {
  // The buttons and queued reports are the real mouse's; a reset does not undo them.
  horizontal_ = {0, kMaxX};
  vertical_ = {0, kMaxY};
  x_ = kCentreX;
  y_ = kCentreY;
  releases_ = {};
  hide_counter_ = -1;
  hardware_ = false;
  const CursorOverlay defaults;
  screen_mask_ = defaults.screen_mask;
  cursor_mask_ = defaults.cursor_mask;
  block_ = false;
  light_pen_ = false;
}

namespace {

// A report that shows the buttons held up: the terminal kept their release.
bool ShowsHeldUp(const MouseReport& report, int held) {
  if (held == 0) return false;
  const int number = NumberOf(report.button);
  switch (report.action) {
    case MouseReport::Action::Motion: return number == kNoButton;
    case MouseReport::Action::Press:
    case MouseReport::Action::Release: return number != kNoButton && (held & ButtonBit(number)) == 0;
    case MouseReport::Action::Wheel: break;
  }
  return false;
}

}  // namespace

void TerminalMouseDriver::Report(const MouseReport& report) {
  // Wheels and side buttons are for the layers above: the driver counts three.
  if (report.action == MouseReport::Action::Wheel || IsSideButton(report.button)) return;
  if (ShowsHeldUp(report, reported_buttons_)) ReleaseHeld();
  Enqueue(report);
}

void TerminalMouseDriver::KeyTyped() { ReleaseHeld(); }

// The buttons still held come up at the last cell reported.
void TerminalMouseDriver::ReleaseHeld() {
  for (int number = 0; number < kButtonCount; ++number) {
    if ((reported_buttons_ & ButtonBit(number)) == 0) continue;
    MouseReport release;
    release.action = MouseReport::Action::Release;
    release.button = ButtonOfNumber(number);
    release.col = reported_col_;
    release.row = reported_row_;
    Enqueue(release);
  }
}

void TerminalMouseDriver::Enqueue(const MouseReport& report) {
  reported_col_ = report.col;
  reported_row_ = report.row;
  const int number = NumberOf(report.button);
  if (report.action == MouseReport::Action::Press && number != kNoButton) reported_buttons_ |= ButtonBit(number);
  if (report.action == MouseReport::Action::Release) reported_buttons_ &= number == kNoButton ? 0 : ~ButtonBit(number);
  if (!watching_) {
    Apply(report);
    return;
  }
  if (report.action == MouseReport::Action::Motion && !queue_.empty() &&
      queue_.back().action == MouseReport::Action::Motion) {
    queue_.back() = report;
    return;
  }
  // Full: nobody has read the state for a long while (a program that asks only now
  // and then, or a flood). The oldest report is applied now, so its release is still
  // counted and the terminal's input is never held up by the mouse.
  if (queue_.size() >= kQueueCapacity) {
    Apply(queue_.front());
    queue_.pop_front();
  }
  queue_.push_back(report);
}

std::size_t TerminalMouseDriver::QueueRoom() const {
  if (!watching_) return static_cast<std::size_t>(-1);
  return queue_.size() < kQueueCapacity ? kQueueCapacity - queue_.size() : 0;
}

void TerminalMouseDriver::Watch() {
  asked_since_key_poll_ = true;
  watching_ = true;
}

// Two key polls with no ask between: the program reads only keys now. What it did
// not take is applied, counted but never shown later as a fresh press.
void TerminalMouseDriver::KeyPolled() {
  if (!asked_since_key_poll_) {
    watching_ = false;
    ApplyQueue();
  }
  asked_since_key_poll_ = false;
}

void TerminalMouseDriver::ApplyQueue() {
  while (!queue_.empty()) {
    Apply(queue_.front());
    queue_.pop_front();
  }
}

CursorOverlay TerminalMouseDriver::Overlay() const {
  CursorOverlay overlay;
  overlay.visible = hide_counter_ == 0;
  overlay.hardware = hardware_;
  overlay.row = std::clamp(y_ / kPixelsPerCell + 1, 1, kScreenRows);
  overlay.col = std::clamp(x_ / kPixelsPerCell + 1, 1, kScreenCols);
  overlay.screen_mask = screen_mask_;
  overlay.cursor_mask = cursor_mask_;
  overlay.block = block_;
  return overlay;
}

void TerminalMouseDriver::Interrupt(Registers& regs) {
  switch (regs.AX) {
    case kResetAndStatus:
      Reset();
      regs.AX = kMousePresent;
      regs.BX = kTwoButtons;
      break;
    case kShowCursor: hide_counter_ = std::min(hide_counter_ + 1, 0); break;
    case kHideCursor: hide_counter_ = std::max(hide_counter_ - 1, kHideFloor); break;
    case kPositionAndButtons:
      Watch();
      ApplyForStatus();
      regs.BX = static_cast<std::int16_t>(buttons_);
      regs.CX = static_cast<std::int16_t>(x_);
      regs.DX = static_cast<std::int16_t>(y_);
      break;
    case kSetPosition:
      x_ = regs.CX;
      y_ = regs.DX;
      ClampPosition();
      break;
    case kReleaseData:
      Watch();
      ApplyForRelease();
      ReleaseData(regs);
      break;
    case kHorizontalLimits: SetLimits(horizontal_, kMaxX, regs.CX, regs.DX); break;
    case kVerticalLimits: SetLimits(vertical_, kMaxY, regs.CX, regs.DX); break;
    case kTextCursorShape: SetCursorShape(regs); break;
    case kLightPenOn: light_pen_ = true; break;
    case kLightPenOff: light_pen_ = false; break;
    default: break;  // not a function of this driver: registers unchanged
  }
}

// A press must be seen by one status reply before its release is applied: stop
// right after a report that puts a button down, so this reply shows it.
void TerminalMouseDriver::ApplyForStatus() {
  while (!queue_.empty()) {
    MouseReport report = queue_.front();
    queue_.pop_front();
    bool pressed = IsNewPress(report);
    Apply(report);
    if (pressed) return;
  }
}

// Release data takes in everything up to the next press, so that a later click in
// the same read still reaches a status reply. A press at the head is applied anyway:
// a program that only asks for release data must not stall the queue.
void TerminalMouseDriver::ApplyForRelease() {
  bool applied = false;
  while (!queue_.empty()) {
    if (applied && IsNewPress(queue_.front())) return;
    Apply(queue_.front());
    queue_.pop_front();
    applied = true;
  }
}

bool TerminalMouseDriver::IsNewPress(const MouseReport& report) const {
  if (report.action != MouseReport::Action::Press) return false;
  int number = NumberOf(report.button);
  return number != kNoButton && (buttons_ & ButtonBit(number)) == 0;
}

void TerminalMouseDriver::Apply(const MouseReport& report) {
  MoveToCell(report.col, report.row);
  int number = NumberOf(report.button);
  switch (report.action) {
    case MouseReport::Action::Motion:
    case MouseReport::Action::Wheel: break;
    case MouseReport::Action::Press:
      if (number != kNoButton) buttons_ |= ButtonBit(number);
      break;
    case MouseReport::Action::Release:
      if (number != kNoButton) {
        ReleaseButton(number);
      } else {
        // The legacy encoding does not say which button came up: all of them did.
        for (int n = 0; n < kButtonCount; ++n) ReleaseButton(n);
      }
      break;
  }
}

// Only a button that is down can be released; a stray release counts nothing.
void TerminalMouseDriver::ReleaseButton(int number) {
  if ((buttons_ & ButtonBit(number)) == 0) return;
  buttons_ &= ~ButtonBit(number);
  ReleaseRecord& record = releases_[number];
  record.count = std::min(record.count + 1, kCountCeiling);
  record.x = x_;
  record.y = y_;
}

void TerminalMouseDriver::MoveToCell(long long col, long long row) {
  x_ = ClampTo((col - 1) * kPixelsPerCell, horizontal_.min, horizontal_.max);
  y_ = ClampTo((row - 1) * kPixelsPerCell, vertical_.min, vertical_.max);
}

void TerminalMouseDriver::ClampPosition() {
  x_ = std::clamp(x_, horizontal_.min, horizontal_.max);
  y_ = std::clamp(y_, vertical_.min, vertical_.max);
}

// Limits lie on the screen: one beyond it is clamped into it, so the pointer (and
// the cell it names) never leaves the 80x25 screen.
void TerminalMouseDriver::SetLimits(Range& range, int screen_max, std::int16_t lo, std::int16_t hi) {
  int a = std::clamp<int>(lo, 0, screen_max);
  int b = std::clamp<int>(hi, 0, screen_max);
  range = {std::min(a, b), std::max(a, b)};
  ClampPosition();
}

void TerminalMouseDriver::SetCursorShape(const Registers& regs) {
  switch (regs.BX) {
    case kSoftwareCursor:
      hardware_ = false;
      block_ = false;
      screen_mask_ = static_cast<std::uint16_t>(regs.CX);
      cursor_mask_ = static_cast<std::uint16_t>(regs.DX);
      break;
    case kHardwareCursor:
      hardware_ = true;
      block_ = IsBlock(regs.CX, regs.DX);
      break;
    default: break;  // no such cursor type: the shape stays as it was
  }
}

// AX is the button state after the call, as the PC's driver answers it: a count
// while the button is still down is of releases from before its press.
void TerminalMouseDriver::ReleaseData(Registers& regs) {
  regs.AX = static_cast<std::int16_t>(buttons_);
  if (regs.BX < kLeftButton || regs.BX >= kButtonCount) {
    regs.BX = 0;
    regs.CX = 0;
    regs.DX = 0;
    return;
  }
  ReleaseRecord& record = releases_[regs.BX];
  regs.BX = static_cast<std::int16_t>(record.count);
  regs.CX = static_cast<std::int16_t>(record.x);
  regs.DX = static_cast<std::int16_t>(record.y);
  record.count = 0;
}

}  // namespace pavok

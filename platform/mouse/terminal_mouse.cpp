// SPDX-License-Identifier: MIT
// The terminal's reports: queued, applied to the driver's state, counted.
#include "platform/mouse/terminal_mouse.h"

#include <algorithm>

namespace pavok {
namespace {

constexpr int kCountCeiling = INT16_MAX;

int ClampTo(long long value, int lo, int hi) { return static_cast<int>(std::clamp<long long>(value, lo, hi)); }

int AddSaturated(int counter, long long delta) {
  return static_cast<int>(std::clamp<long long>(counter + delta, INT16_MIN, INT16_MAX));
}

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

TerminalMouseDriver::TerminalMouseDriver() { Reset(); }

void TerminalMouseDriver::Report(const MouseReport& report) {
  if (disabled_ || IsSideButton(report.button)) return;
  // The vertical wheel counts once the program turned it on; the horizontal never.
  if (report.action == MouseReport::Action::Wheel && (!settings_.wheel || report.wheel == 0)) return;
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
  const int number = NumberOf(report.button);
  if (report.action != MouseReport::Action::Wheel) {
    reported_col_ = report.col;
    reported_row_ = report.row;
  }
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
  const DriverSettings& s = settings_;
  const bool in_hide_area = s.hide_area_on && s.x >= s.hide_area.left && s.x <= s.hide_area.right &&
                            s.y >= s.hide_area.top && s.y <= s.hide_area.bottom;
  overlay.visible = s.hide_counter == 0 && !disabled_ && !in_hide_area;
  overlay.hardware = s.hardware;
  overlay.row = std::clamp(s.y / kPixelsPerCell + 1, 1, screen_.rows);
  overlay.col = std::clamp(s.x / kPixelsPerCell + 1, 1, screen_.cols);
  overlay.screen_mask = s.screen_mask;
  overlay.cursor_mask = s.cursor_mask;
  overlay.block = s.block;
  return overlay;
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
  if (report.action == MouseReport::Action::Wheel) {
    ApplyWheel(report);
    return;
  }
  MouseEvent event;
  if (CountMickeys(report, event.mickeys_x, event.mickeys_y)) event.bits |= kMoveBit;
  MoveTo(report);
  const int number = NumberOf(report.button);
  switch (report.action) {
    case MouseReport::Action::Motion:
    case MouseReport::Action::Wheel: break;
    case MouseReport::Action::Press:
      if (number != kNoButton && PressButton(number)) event.bits |= PressBit(number);
      break;
    case MouseReport::Action::Release:
      // The legacy encoding does not say which button came up: all of them did.
      for (int n = 0; n < kButtonCount; ++n) {
        if ((number == kNoButton || n == number) && ReleaseButton(n)) event.bits |= ReleaseBit(n);
      }
      break;
  }
  if (event.bits == 0) return;
  event.buttons = buttons_;
  event.modifiers = report.modifiers;
  event.x = settings_.x;
  event.y = settings_.y;
  handler_calls_.Queue(settings_.handlers, event);
}

// A wheel step counts where the pointer is; it does not move it.
void TerminalMouseDriver::ApplyWheel(const MouseReport& report) {
  wheel_.count = std::clamp(wheel_.count + report.wheel, -128, 127);
  wheel_.x = settings_.x;
  wheel_.y = settings_.y;
  MouseEvent event;
  event.bits = kWheelBit;
  event.wheel = report.wheel;
  event.buttons = buttons_;
  event.modifiers = report.modifiers;
  event.x = settings_.x;
  event.y = settings_.y;
  handler_calls_.Queue(settings_.handlers, event);
}

namespace {

// Where a report puts the pointer on the virtual screen, before the limits: 8 pixels
// a cell, and the place in the cell where the terminal reports pixels.
long long PixelX(const MouseReport& report) { return (report.col - 1LL) * kPixelsPerCell + report.sub_x; }
long long PixelY(const MouseReport& report) { return (report.row - 1LL) * kPixelsPerCell + report.sub_y; }

// The mickeys of a move from `from` to `to` pixels at `ratio` mickeys per 8 pixels,
// counted from one base so that moves of a pixel add up without loss.
long long Mickeys(long long from, long long to, int ratio) {
  return to * ratio / kPixelsPerCell - from * ratio / kPixelsPerCell;
}

}  // namespace

// The ratio's mickeys per 8 pixels: one cell's mickeys where the terminal reports
// cells, a pixel's share of them where it reports pixels.
bool TerminalMouseDriver::CountMickeys(const MouseReport& report, int& dx, int& dy) {
  const long long x = PixelX(report);
  const long long y = PixelY(report);
  const bool first = !has_base_;
  const long long mx = first ? 0 : Mickeys(base_x_, x, settings_.ratio_x);
  const long long my = first ? 0 : Mickeys(base_y_, y, settings_.ratio_y);
  const bool moved = !first && (x != base_x_ || y != base_y_);
  has_base_ = true;
  base_x_ = x;
  base_y_ = y;
  dx = AddSaturated(0, mx);
  dy = AddSaturated(0, my);
  mickeys_x_ = AddSaturated(mickeys_x_, dx);
  mickeys_y_ = AddSaturated(mickeys_y_, dy);
  return moved;
}

// A press of a button already down counts nothing.
bool TerminalMouseDriver::PressButton(int number) {
  if ((buttons_ & ButtonBit(number)) != 0) return false;
  buttons_ |= ButtonBit(number);
  ButtonRecord& record = presses_[number];
  record.count = std::min(record.count + 1, kCountCeiling);
  record.x = settings_.x;
  record.y = settings_.y;
  return true;
}

// Only a button that is down can be released; a stray release counts nothing.
bool TerminalMouseDriver::ReleaseButton(int number) {
  if ((buttons_ & ButtonBit(number)) == 0) return false;
  buttons_ &= ~ButtonBit(number);
  ButtonRecord& record = releases_[number];
  record.count = std::min(record.count + 1, kCountCeiling);
  record.x = settings_.x;
  record.y = settings_.y;
  return true;
}

void TerminalMouseDriver::MoveTo(const MouseReport& report) {
  settings_.x = ClampTo(PixelX(report), settings_.horizontal.min, settings_.horizontal.max);
  settings_.y = ClampTo(PixelY(report), settings_.vertical.min, settings_.vertical.max);
}

void TerminalMouseDriver::ClampPosition() {
  settings_.x = std::clamp(settings_.x, settings_.horizontal.min, settings_.horizontal.max);
  settings_.y = std::clamp(settings_.y, settings_.vertical.min, settings_.vertical.max);
}

}  // namespace pavok

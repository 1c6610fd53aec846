// SPDX-License-Identifier: MIT
#include "platform/runtime/input_events.h"

#include <cstddef>

#include "platform/mouse/buttons.h"

namespace pavok {

// The layout programs are built against: it only grows into the reserved space.
static_assert(sizeof(PavokEvent) == 128, "PavokEvent keeps its size");
static_assert(offsetof(PavokEvent, time_ms) == 56, "PavokEvent keeps its fields' places");

namespace {

// The event's bit of a report's button, the side buttons too; 0 for None.
int EventBit(MouseReport::Button button) {
  switch (button) {
    case MouseReport::Button::Fourth: return PAVOK_BUTTON_FOURTH;
    case MouseReport::Button::Fifth: return PAVOK_BUTTON_FIFTH;
    default: return BitOf(button);
  }
}

// Motion replaces the motion before it only when nothing came between them: a key
// or a size change between two motions keeps its place after the first.
bool Coalesces(const OrderedEvent& last, const PavokEvent& next, std::uint64_t order) {
  return last.order + 1 == order && last.event.type == PAVOK_EVENT_MOTION && next.type == PAVOK_EVENT_MOTION &&
         last.event.buttons == next.buttons && last.event.modifiers == next.modifiers;
}

}  // namespace

bool EventQueue::Push(const PavokEvent& event, std::uint64_t order) {
  if (!events_.empty() && Coalesces(events_.back(), event, order)) {
    events_.back() = OrderedEvent{event, order};
    return true;
  }
  if (events_.size() >= kHardCapacity) return false;
  events_.push_back(OrderedEvent{event, order});
  return true;
}

bool EventQueue::Pop(OrderedEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void EventQueue::DropOldest() {
  if (!events_.empty()) events_.pop_front();
}

PavokEvent MouseEvents::FromReport(const MouseReport& report, std::int64_t time_ms, int click_interval_ms) {
  PavokEvent ev{};
  ev.row = report.row;
  ev.col = report.col;
  ev.modifiers = report.modifiers;
  ev.time_ms = time_ms;
  const int bit = EventBit(report.button);
  switch (report.action) {
    case MouseReport::Action::Press:
      ev.type = PAVOK_EVENT_PRESS;
      ev.button = bit;
      ev.clicks = clicks_.Press(bit, report.row, report.col, time_ms, click_interval_ms);
      held_ |= bit;
      break;
    case MouseReport::Action::Release:
      // The legacy encoding does not say which button came up: all of them did. A
      // button that was not down cannot come up: no event.
      ev.button = (bit != 0 ? bit : held_) & held_;
      if (ev.button == 0) return PavokEvent{};
      ev.type = PAVOK_EVENT_RELEASE;
      held_ &= ~ev.button;
      break;
    case MouseReport::Action::Motion: ev.type = PAVOK_EVENT_MOTION; break;
    case MouseReport::Action::Wheel:
      ev.type = PAVOK_EVENT_WHEEL;
      ev.wheel = report.wheel;
      ev.hwheel = report.hwheel;
      break;
  }
  ev.buttons = held_;
  return ev;
}

}  // namespace pavok

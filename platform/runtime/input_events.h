// SPDX-License-Identifier: MIT
// Input as events for programs with a loop of their own: mouse events made from the
// decoder's reports, a change of size, a hang-up; keys stay in the key queue, their
// times beside it. Each carries its place among all input, so both queues can be
// taken in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "PAVOKEVT.h"
#include "platform/mouse/mouse_report.h"
#include "platform/runtime/click_count.h"

namespace pavok {

struct OrderedEvent {
  PavokEvent event{};
  std::uint64_t order = 0;
};

// Bounded like the key queue: while the program takes events, the platform reads no
// more than kCapacity. Motion that follows motion with the same buttons, with no
// other input between them, takes one place.
class EventQueue {
 public:
  static constexpr std::size_t kCapacity = 256;
  static constexpr std::size_t kHardCapacity = 4096;
  // False beyond the hard limit (a motion that coalesces always fits). `order` is the
  // event's place among all input.
  bool Push(const PavokEvent& event, std::uint64_t order);
  bool Pop(OrderedEvent& event);
  // Drops the oldest event, to make room when nobody takes them.
  void DropOldest();
  bool Empty() const { return events_.empty(); }
  std::size_t Size() const { return events_.size(); }
  // Places left before the input is held up; 0 beyond kCapacity.
  std::size_t Room() const { return events_.size() < kCapacity ? kCapacity - events_.size() : 0; }
  std::uint64_t FrontOrder() const { return events_.front().order; }
  void Clear() { events_.clear(); }

 private:
  std::deque<OrderedEvent> events_;
};

// Turns terminal mouse reports into events, keeping the buttons held and counting
// clicks. A release of a button that is not down makes no event (type
// PAVOK_EVENT_NONE).
class MouseEvents {
 public:
  // `time_ms`: when the report was read; `click_interval_ms`: as PavokSetClickInterval.
  PavokEvent FromReport(const MouseReport& report, std::int64_t time_ms, int click_interval_ms);
  int Held() const { return held_; }

 private:
  int held_ = 0;  // PAVOK_BUTTON_ bits
  ClickCounter clicks_;
};

}  // namespace pavok

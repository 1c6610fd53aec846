// SPDX-License-Identifier: MIT
#include "platform/runtime/poll_policy.h"

#include <algorithm>

namespace pavok {

void PollPolicy::LimitRead(const Facts& facts, Plan& plan) {
  std::size_t room = kUnlimited;
  for (std::size_t q = 0; q < facts.queues.size(); ++q) {
    const Queue& queue = facts.queues[q];
    // An empty queue or one the program took from starts again at 0. The third untaken poll in a
    // row reaches kPollsBeforeStalled, and the queue then neither caps the read nor stops it.
    untaken_polls_[q] = queue.queued > 0 && !queue.taken ? untaken_polls_[q] + 1 : 0;
    if (untaken_polls_[q] >= kPollsBeforeStalled) continue;  // nobody takes from it now
    // The event queue has 256 places: with 192 queued, 64 are left and reading goes on; with 193,
    // only 63 are left and it stops.
    room = std::min(room, queue.room);
    // The program works through what is queued: more is read once a chunk fits.
    if (queue.queued > 0 && queue.room < kReadChunk) plan.read = false;
  }
  plan.read_limit = room;
}

bool PollPolicy::ClockDue(const Facts& facts) {
  // Must come before Changed(), which copies this count as the mark that a later clock read is
  // measured against.
  last_reads_ = facts.clock_reads;
  if (facts.shown_second != last_shown_second_) {
    last_shown_second_ = facts.shown_second;
    Changed();
  }
  if (!changed_) return false;
  // After a change four polls skip their wait; the fifth gives up on a program that never reads
  // the clock.
  if (facts.clock_reads != changed_at_reads_ || clock_polls_ >= kClockPolls) {
    changed_ = false;
    return false;
  }
  ++clock_polls_;
  return true;
}

void PollPolicy::Changed() {
  changed_ = true;
  changed_at_reads_ = last_reads_;
  clock_polls_ = 0;
}

std::int64_t PollPolicy::EscapeWait(const Facts& facts, std::int64_t wait_ns, std::int64_t now_ns) const {
  if (!facts.partial_sequence) return wait_ns;
  const std::int64_t left = std::max<std::int64_t>(EscapeDeadline() - now_ns, 0);
  // kForever is -1 and would win the minimum, so it is handled apart.
  return wait_ns == kForever ? left : std::min(wait_ns, left);
}

std::int64_t PollPolicy::PointerHold(const Facts& facts, std::int64_t now_ns) {
  const std::int64_t frame = facts.pointer_frame_ns;
  // No input since the frame and none by the end of the last hold: sleeping out its
  // period first would only add a wakeup before the wait for the next report.
  if (frame <= 0 || (last_input_ns_ < frame && !flood_)) return 0;
  // A frame sent at 100 ms and a poll at 103 ms give a hold of 5 ms; from 108 ms on there is none.
  const std::int64_t hold = std::max<std::int64_t>(frame + kPointerFrameNs - now_ns, 0);
  if (hold > 0) held_at_ns_ = now_ns;
  return hold;
}

bool PollPolicy::HoldEnded() {
  flood_ = last_input_ns_ >= held_at_ns_;
  return flood_;
}

PollPolicy::Plan PollPolicy::Begin(const Facts& facts, std::int64_t now_ns) {
  Plan plan;
  LimitRead(facts, plan);
  plan.hold_ns = PointerHold(facts, now_ns);
  plan.read_after_frame = now_ns - facts.looked_ns >= kLookAgainNs;
  const bool taken = std::any_of(facts.queues.begin(), facts.queues.end(), [](const Queue& q) { return q.taken; });
  // Called ahead of the test below, not inside it: ClockDue also records the clock reads and the
  // shown second, which a short-circuit would skip.
  const bool clock_due = ClockDue(facts);
  if (!plan.read || facts.input_waiting || taken || clock_due) return plan;
  plan.wait_ns = EscapeWait(facts, facts.ns_to_next_tick + kTickMarginNs, now_ns);
  return plan;
}

PollPolicy::Plan PollPolicy::BeginWait(const Facts& facts, std::int64_t deadline_ns, std::int64_t now_ns) {
  Plan plan;
  LimitRead(facts, plan);
  // The wait stays 0 here, so the program gets to take what is queued.
  if (!plan.read) return plan;
  const std::int64_t wait = deadline_ns == kForever ? kForever : std::max<std::int64_t>(deadline_ns - now_ns, 0);
  plan.wait_ns = EscapeWait(facts, wait, now_ns);
  return plan;
}

void PollPolicy::InputArrived(std::int64_t now_ns) {
  // Both the Esc timeout and the flood test measure from this time.
  last_input_ns_ = now_ns;
  Changed();
}

void PollPolicy::FrameSent() { Changed(); }

bool PollPolicy::EscapeDue(bool partial_sequence, bool more_waiting, std::int64_t now_ns) const {
  return partial_sequence && now_ns >= EscapeDeadline() && !more_waiting;
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
#include "platform/runtime/poll_policy.h"

#include <algorithm>

namespace pavok {

void PollPolicy::LimitRead(const Facts& facts, Plan& plan) const {
  if (idle_polls_ >= kPollsBeforeDroppingKeys) return;
  // A byte makes at most one key or event, so this many bytes always fit.
  const std::size_t room = std::min(facts.key_room, facts.event_room);
  const bool queued = facts.keys_queued > 0 || facts.events_queued > 0;
  if (queued && room < kReadChunk) plan.read = false;
  plan.read_limit = room;
}

std::int64_t PollPolicy::EscapeWait(const Facts& facts, std::int64_t wait_ns, std::int64_t now_ns) const {
  if (!facts.partial_sequence) return wait_ns;
  const std::int64_t left = std::max<std::int64_t>(EscapeDeadline() - now_ns, 0);
  return wait_ns == kForever ? left : std::min(wait_ns, left);
}

PollPolicy::Plan PollPolicy::Begin(const Facts& facts, std::int64_t now_ns) {
  idle_polls_ = facts.busy ? 0 : idle_polls_ + 1;
  Plan plan;
  LimitRead(facts, plan);
  if (facts.pointer_frame_ns > 0) plan.hold_ns = std::max<std::int64_t>(facts.pointer_frame_ns + kPointerFrameNs - now_ns, 0);
  plan.read_after_frame = now_ns - facts.looked_ns >= kLookAgainNs;
  if (facts.clock_read_second != facts.shown_second) {
    // A new second, or input the program took (a key at a prompt, and the next
    // screen may have a clock): the program's next pass may read the clock. Taken
    // input renews the polls once a second at most, so a paste flood is still drawn.
    const bool renew = facts.busy && reset_second_ != facts.shown_second;
    if (clock_polls_second_ != facts.shown_second || renew) {
      if (renew) reset_second_ = facts.shown_second;
      clock_polls_second_ = facts.shown_second;
      clock_polls_ = 0;
    }
    if (clock_polls_ < kClockPolls) {
      ++clock_polls_;
      plan.present = false;
      plan.read = false;  // what came is taken by the next poll that may wait
      return plan;
    }
  }
  if (!plan.read || facts.busy) return plan;
  plan.wait_ns = EscapeWait(facts, facts.ns_to_next_tick + kTickMarginNs, now_ns);
  return plan;
}

PollPolicy::Plan PollPolicy::BeginWait(const Facts& facts, std::int64_t deadline_ns, std::int64_t now_ns) {
  idle_polls_ = facts.busy ? 0 : idle_polls_ + 1;
  Plan plan;
  LimitRead(facts, plan);
  if (!plan.read) return plan;
  const std::int64_t wait = deadline_ns == kForever ? kForever : std::max<std::int64_t>(deadline_ns - now_ns, 0);
  plan.wait_ns = EscapeWait(facts, wait, now_ns);
  return plan;
}

void PollPolicy::InputArrived(std::int64_t now_ns) {
  idle_polls_ = 0;
  last_input_ns_ = now_ns;
}

bool PollPolicy::EscapeDue(bool partial_sequence, bool more_waiting, std::int64_t now_ns) const {
  return partial_sequence && now_ns >= EscapeDeadline() && !more_waiting;
}

}  // namespace pavok

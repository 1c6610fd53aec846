#include "platform/runtime/poll_policy.h"

#include <algorithm>

namespace pavok {

PollPolicy::Plan PollPolicy::Begin(const Facts& facts, long now_ms) {
  idle_polls_ = facts.busy ? 0 : idle_polls_ + 1;
  Plan plan;
  if (idle_polls_ < kPollsBeforeDroppingKeys) {
    if (facts.keys_queued > 0 && facts.key_room < kReadChunk) plan.read = false;
    plan.read_limit = facts.key_room;  // a key takes at least one byte
  }
  if (!plan.read || facts.busy) return plan;
  long wait = idle_polls_ > kPollsBeforeLongWait ? kLongIdleWaitMs : kIdleWaitMs;
  wait = std::min<long>(wait, facts.ms_to_next_tick);
  if (facts.partial_sequence) wait = std::min(wait, kEscapeTimeoutMs - (now_ms - last_input_ms_));
  plan.wait_ms = static_cast<int>(std::max(wait, 0L));
  return plan;
}

void PollPolicy::InputArrived(long now_ms) {
  idle_polls_ = 0;
  last_input_ms_ = now_ms;
}

bool PollPolicy::EscapeDue(bool partial_sequence, bool more_waiting, long now_ms) const {
  return partial_sequence && now_ms - last_input_ms_ >= kEscapeTimeoutMs && !more_waiting;
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
#include "testkit/paced_feed.h"

#include <algorithm>

#include "platform/runtime/input_queues.h"
#include "platform/runtime/platform_state.h"

namespace pavok::kit {

void PacedFeed::Feed() {
  if (!Busy()) return;
  PollPolicy::Facts facts;
  facts.partial_sequence = Decoder().HasPartial();
  facts.queues = QueuesSince(last_sizes_);
  // The kit's time plays no part in how much is read.
  const PollPolicy::Plan plan = policy_.BeginWait(facts, PollPolicy::kForever, 0);
  // With 100 bytes, 90 fed and a limit of 16, this gives the 10 left; a plan without a read feeds
  // nothing.
  const std::size_t n = plan.read ? std::min(plan.read_limit, bytes_.size() - at_) : 0;
  if (n > 0) {
    Decoder().Feed(std::string_view(bytes_).substr(at_, n));
    at_ += n;
  }
  // Expiring only after the last byte keeps a sequence that the limit split between two polls
  // whole.
  if (!Busy()) {
    Decoder().Expire();
    Drop();
  }
  RememberQueues();
}

void PacedFeed::Drop() {
  bytes_.clear();
  at_ = 0;
}

void PacedFeed::RememberQueues() { last_sizes_ = QueuedInput(); }

}  // namespace pavok::kit

// SPDX-License-Identifier: MIT
#include "testkit/paced_feed.h"

#include <algorithm>

#include "platform/runtime/platform_state.h"

namespace pavok::kit {
namespace {

constexpr std::size_t kUnlimited = PollPolicy::kUnlimited;

std::size_t QueueSize(int queue) {
  const PlatformState& platform = Platform();
  switch (queue) {
    case PollPolicy::kKeys: return platform.keys.Size();
    case PollPolicy::kEvents: return platform.events_wanted ? platform.events.Size() : 0;
    default: return TerminalMouse() ? TerminalMouse()->QueuedReports() : 0;
  }
}

std::size_t QueueRoom(int queue) {
  const PlatformState& platform = Platform();
  switch (queue) {
    case PollPolicy::kKeys: return platform.keys.Room();
    case PollPolicy::kEvents: return platform.events_wanted ? platform.events.Room() : kUnlimited;
    default: return TerminalMouse() ? TerminalMouse()->QueueRoom() : kUnlimited;
  }
}

}  // namespace

void PacedFeed::Feed() {
  if (!Busy()) return;
  PollPolicy::Facts facts;
  facts.partial_sequence = Decoder().HasPartial();
  for (int q = 0; q < PollPolicy::kQueueCount; ++q) {
    PollPolicy::Queue& queue = facts.queues[static_cast<std::size_t>(q)];
    queue.queued = QueueSize(q);
    queue.room = QueueRoom(q);
    // Between polls only the program changes the queues: by taking from them.
    queue.taken = queue.queued != last_sizes_[static_cast<std::size_t>(q)];
  }
  // The kit's time plays no part in how much is read.
  const PollPolicy::Plan plan = policy_.BeginWait(facts, PollPolicy::kForever, 0);
  const std::size_t n = plan.read ? std::min(plan.read_limit, bytes_.size() - at_) : 0;
  if (n > 0) {
    Decoder().Feed(std::string_view(bytes_).substr(at_, n));
    at_ += n;
  }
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

void PacedFeed::RememberQueues() {
  for (int q = 0; q < PollPolicy::kQueueCount; ++q) last_sizes_[static_cast<std::size_t>(q)] = QueueSize(q);
}

}  // namespace pavok::kit

// SPDX-License-Identifier: MIT
#include "platform/runtime/input_queues.h"

#include "platform/runtime/platform_state.h"

namespace pavok {
namespace {

constexpr std::size_t kUnlimited = PollPolicy::kUnlimited;

// A queue that is not in use counts as empty: events before the program asks for them, reports
// while no terminal mouse driver runs.
std::size_t Size(std::size_t queue) {
  const PlatformState& platform = Platform();
  switch (queue) {
    case PollPolicy::kKeys: return platform.keys.Size();
    case PollPolicy::kEvents: return platform.events_wanted ? platform.events.Size() : 0;
    default: return TerminalMouse() ? TerminalMouse()->QueuedReports() : 0;
  }
}

// An unused queue has unlimited room, not zero, so that it can never be the smallest one that caps
// the read in PollPolicy::LimitRead.
std::size_t Room(std::size_t queue) {
  const PlatformState& platform = Platform();
  switch (queue) {
    case PollPolicy::kKeys: return platform.keys.Room();
    case PollPolicy::kEvents: return platform.events_wanted ? platform.events.Room() : kUnlimited;
    default: return TerminalMouse() ? TerminalMouse()->QueueRoom() : kUnlimited;
  }
}

}  // namespace

QueueSizes QueuedInput() {
  QueueSizes sizes{};
  // The index is a PollPolicy::QueueId, so the default case in Size and Room stands for kReports.
  for (std::size_t q = 0; q < sizes.size(); ++q) sizes[q] = Size(q);
  return sizes;
}

std::array<PollPolicy::Queue, PollPolicy::kQueueCount> QueuesSince(const QueueSizes& last) {
  std::array<PollPolicy::Queue, PollPolicy::kQueueCount> queues{};
  for (std::size_t q = 0; q < queues.size(); ++q) {
    queues[q].queued = Size(q);
    queues[q].room = Room(q);
    // Any difference counts: with 3 queued after the last poll and 2 now, the program took one.
    queues[q].taken = queues[q].queued != last[q];
  }
  return queues;
}

}  // namespace pavok

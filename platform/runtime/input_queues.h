// SPDX-License-Identifier: MIT
// The queues the terminal's input goes into, as the poll policy counts them: the
// key queue, the event queue (once the program takes events) and the terminal mouse
// driver's reports (while the program watches the mouse).
#pragma once

#include <array>
#include <cstddef>

#include "platform/runtime/poll_policy.h"

namespace pavok {

using QueueSizes = std::array<std::size_t, PollPolicy::kQueueCount>;

QueueSizes QueuedInput();
// Each queue now; `taken` where its size is not `last`: between polls only the
// program changes the queues, by taking from them.
std::array<PollPolicy::Queue, PollPolicy::kQueueCount> QueuesSince(const QueueSizes& last);

}  // namespace pavok

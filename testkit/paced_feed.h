// SPDX-License-Identifier: MIT
// The bytes of a step on their way to the decoder. A step is one read of the
// terminal, but its bytes go in no faster than the queues have room for, as the
// hosts read a terminal: a byte makes at most one key or event, so nothing is
// dropped while the program takes them, and a queue it has stopped taking from no
// longer holds the rest up (the poll policy's read limit).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/input_queues.h"
#include "platform/runtime/poll_policy.h"

namespace pavok::kit {

class PacedFeed {
 public:
  // More of the same read, after what is still on its way.
  void Add(std::string_view bytes) { bytes_.append(bytes); }
  // Bytes are still on their way.
  bool Busy() const { return at_ < bytes_.size(); }
  // One poll: feeds what the queues have room for. Once the last byte is in, the
  // read is complete: a sequence left unfinished ends there (a lone ESC is Esc).
  void Feed();
  // Nothing more of it comes (the terminal's unread input was flushed).
  void Drop();

 private:
  void RememberQueues();

  PollPolicy policy_;
  std::string bytes_;
  std::size_t at_ = 0;
  QueueSizes last_sizes_{};
};

}  // namespace pavok::kit

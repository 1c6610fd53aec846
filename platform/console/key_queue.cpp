// SPDX-License-Identifier: MIT
#include "platform/console/key_queue.h"

namespace pavok {

bool KeyQueue::Push(std::string_view key, std::uint64_t order) {
  if (keys_.size() >= kHardCapacity) return false;
  keys_.push_back(Key{std::string(key), order});
  return true;
}

bool KeyQueue::Pop(std::string& key) {
  if (keys_.empty()) return false;
  key = std::move(keys_.front().text);
  keys_.pop_front();
  return true;
}

}  // namespace pavok

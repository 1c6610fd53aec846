#include "platform/console/key_queue.h"

namespace pavok {

bool KeyQueue::Push(std::string_view key) {
  if (keys_.size() >= kCapacity) return false;
  keys_.emplace_back(key);
  return true;
}

bool KeyQueue::Pop(std::string& key) {
  if (keys_.empty()) return false;
  key = std::move(keys_.front());
  keys_.pop_front();
  return true;
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
#include "platform/console/key_queue.h"

namespace pavok {

// Keeps keys in arrival order, adding at the back and taking from the front; a full queue refuses
// the new key.
bool KeyQueue::Push(std::string_view key, std::uint64_t order, int modifiers, std::int64_t time_ms) {
  if (keys_.size() >= kHardCapacity) return false;
  keys_.push_back(Key{std::string(key), order, modifiers, time_ms});
  return true;
}

bool KeyQueue::Pop(std::string& key, int* modifiers, std::int64_t* time_ms) {
  if (keys_.empty()) return false;
  // Moving takes only the text; the entry's numbers stay readable until pop_front.
  key = std::move(keys_.front().text);
  if (modifiers) *modifiers = keys_.front().modifiers;
  if (time_ms) *time_ms = keys_.front().time_ms;
  keys_.pop_front();
  return true;
}

}  // namespace pavok

// The keyboard queue and PollKey.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace pavok {

// Key texts waiting to be read. Bounded: while the program takes keys, the platform
// reads no more than fits; keys that come when it is full and nobody takes them are
// dropped.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 256;
  bool Push(std::string_view key);  // false when full
  bool Pop(std::string& key);       // false when empty
  bool Empty() const { return keys_.empty(); }
  std::size_t Room() const { return kCapacity - keys_.size(); }
  std::size_t Size() const { return keys_.size(); }
  void Clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

KeyQueue& Keyboard();

// Never waits: an empty text when no key waits; one character for an ordinary key;
// code 0 and the scan code for an extended key. A poll point (the frame is shown and
// input taken in first).
std::string PollKey();

}  // namespace pavok

// The keyboard queue: key texts the decoder has made and the program has not read.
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

}  // namespace pavok

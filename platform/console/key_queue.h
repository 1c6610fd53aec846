// SPDX-License-Identifier: MIT
// The keyboard queue: key texts the decoder has made and the program has not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace pavok {

// Key texts waiting to be read. Bounded: while the program takes keys, the platform
// reads no more than fits; keys that come when it is full and nobody takes them are
// dropped.
// Each key carries the place it came in among all input, so that keys and other
// events can be taken in the order they came.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 256;
  bool Push(std::string_view key, std::uint64_t order = 0);  // false when full
  bool Pop(std::string& key);                                // false when empty
  bool Empty() const { return keys_.empty(); }
  std::size_t Room() const { return kCapacity - keys_.size(); }
  std::size_t Size() const { return keys_.size(); }
  // The order of the first key; only when not empty.
  std::uint64_t FrontOrder() const { return keys_.front().order; }
  void Clear() { keys_.clear(); }

 private:
  struct Key {
    std::string text;
    std::uint64_t order;
  };
  std::deque<Key> keys_;
};

}  // namespace pavok

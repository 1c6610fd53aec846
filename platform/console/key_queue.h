// SPDX-License-Identifier: MIT
// The keyboard queue: key texts the decoder has made and the program has not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace pavok {

// Key texts waiting to be read. The platform reads no more input than fits in
// kCapacity, so a paste waits in the terminal while the program takes its keys.
// Keys typed while the program takes none (it waits for a mouse release, say) are
// kept up to kHardCapacity; only beyond that are they dropped, as the PC's full
// keyboard buffer dropped them.
// Each key carries the place it came in among all input, so that keys and other
// events can be taken in the order they came.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 256;
  static constexpr std::size_t kHardCapacity = 4096;
  // False beyond the hard limit. `modifiers`: the PAVOK_MOD_ bits held with it;
  // `time_ms`: when it was read (monotonic milliseconds).
  bool Push(std::string_view key, std::uint64_t order = 0, int modifiers = 0, std::int64_t time_ms = 0);
  // False when empty; `modifiers` and `time_ms`, when given, get the key's.
  bool Pop(std::string& key, int* modifiers = nullptr, std::int64_t* time_ms = nullptr);
  bool Empty() const { return keys_.empty(); }
  // Places left before the input is held up; 0 beyond kCapacity.
  std::size_t Room() const { return keys_.size() < kCapacity ? kCapacity - keys_.size() : 0; }
  std::size_t Size() const { return keys_.size(); }
  // The order of the first key; only when not empty.
  std::uint64_t FrontOrder() const { return keys_.front().order; }
  void Clear() { keys_.clear(); }

 private:
  struct Key {
    std::string text;
    std::uint64_t order;
    int modifiers;
    std::int64_t time_ms;
  };
  std::deque<Key> keys_;
};

}  // namespace pavok

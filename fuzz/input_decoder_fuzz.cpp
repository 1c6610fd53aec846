// SPDX-License-Identifier: MIT
// Fuzzes the input decoder. The first input byte seeds where the rest is cut into
// reads and where the timeout fires.
//
// Checks: every key text is one byte (never 0) or 0 and a scan code; every mouse
// report lies in [1, 32767]; nothing waits after a timeout; and without timeouts the
// cuts change nothing, the events match those of one read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/input_decoder.h"

namespace {

struct Event {
  std::string key;
  pavok::MouseReport mouse;
  bool is_mouse = false;
  friend bool operator==(const Event&, const Event&) = default;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

class CheckingSink final : public pavok::InputSink {
 public:
  void Key(std::string_view key) override {
    Check((key.size() == 1 && key[0] != 0) || (key.size() == 2 && key[0] == 0));
    events.push_back({std::string(key), {}, false});
  }
  void Mouse(const pavok::MouseReport& r) override {
    Check(r.col >= 1 && r.col <= 32767 && r.row >= 1 && r.row <= 32767);
    events.push_back({{}, r, true});
  }
  std::vector<Event> events;
};

// Cut lengths 1-16 and an occasional timeout, from a small generator.
class Schedule {
 public:
  explicit Schedule(std::uint8_t seed) : state_(seed * 2654435761u + 1) {}
  std::size_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    return state_ >> 16;
  }

 private:
  std::uint32_t state_;
};

std::vector<Event> Decode(std::string_view bytes, std::uint8_t seed, bool timeouts) {
  CheckingSink sink;
  pavok::InputDecoder decoder(sink);
  Schedule schedule(seed);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t n = 1 + schedule.Next() % 16;
    decoder.Feed(bytes.substr(pos, n));
    pos += n;
    if (timeouts && schedule.Next() % 8 == 0) {
      decoder.Expire();
      Check(!decoder.HasPartial());
    }
  }
  decoder.Expire();
  Check(!decoder.HasPartial());
  return sink.events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t seed = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckingSink whole;
  {
    pavok::InputDecoder decoder(whole);
    decoder.Feed(bytes);
    decoder.Expire();
    Check(!decoder.HasPartial());
  }
  Check(Decode(bytes, seed, false) == whole.events);
  Decode(bytes, seed, true);
  return 0;
}

// SPDX-License-Identifier: MIT
// Fuzzes the input decoder, reading text as UTF-8 and as an 8-bit set. The first
// input byte seeds where the rest is cut into reads and where the timeout fires.
//
// Checks: every key text is one byte (never 0) or 0 and a scan code, with only
// known modifier bits; in the 8-bit set a key from 0x80 on is a character the set
// has, unless a sequence named it with Alt or Ctrl; every mouse report lies in
// [1, 32767]; nothing waits after a timeout; and without timeouts the cuts change
// nothing, the events match those of one read.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "PAVOKKEY.h"
#include "platform/terminal/input_decoder.h"

namespace {

struct Event {
  std::string key;
  pavok::MouseReport mouse;
  bool is_mouse = false;
  int modifiers = 0;
  friend bool operator==(const Event&, const Event&) = default;
};

constexpr int kKnownModifiers =
    PAVOK_MOD_SHIFT | PAVOK_MOD_ALT | PAVOK_MOD_CTRL | PAVOK_MOD_CAPS_LOCK | PAVOK_MOD_NUM_LOCK;

void Check(bool ok) {
  if (!ok) std::abort();
}

// An 8-bit set: ISO-8859-1 with CP1252's €, ƒ and › at 0x80, 0x83 and 0x9B; `has`
// marks the code page 437 codes it gives.
struct EightBitSet {
  pavok::InputCharset charset;
  std::array<bool, 256> has{};
};

const EightBitSet& EightBit() {
  static const EightBitSet set = [] {
    std::array<char32_t, 128> unicode{};
    for (std::size_t i = 0; i < unicode.size(); ++i) unicode[i] = static_cast<char32_t>(0x80 + i);
    unicode[0x00] = U'\u20ac';
    unicode[0x03] = U'\u0192';
    unicode[0x1B] = U'\u203a';
    EightBitSet s;
    s.charset = pavok::InputCharset::EightBit(unicode);
    for (int b = 0x80; b < 0x100; ++b) s.has[s.charset.Code(static_cast<std::uint8_t>(b))] = true;
    s.has[0] = false;
    return s;
  }();
  return set;
}

class CheckingSink final : public pavok::InputSink {
 public:
  explicit CheckingSink(bool eight_bit) : eight_bit_(eight_bit) {}
  void Key(std::string_view key, int modifiers) override {
    Check((key.size() == 1 && key[0] != 0) || (key.size() == 2 && key[0] == 0));
    Check((modifiers & ~kKnownModifiers) == 0);
    const auto code = static_cast<std::uint8_t>(key[0]);
    // A character typed with Alt or Ctrl, as a sequence names it, is Unicode.
    const bool named = (modifiers & (PAVOK_MOD_ALT | PAVOK_MOD_CTRL)) != 0;
    if (eight_bit_ && key.size() == 1 && code >= 0x80 && !named) Check(EightBit().has[code]);
    events.push_back({std::string(key), {}, false, modifiers});
  }
  void Mouse(const pavok::MouseReport& r) override {
    Check(r.col >= 1 && r.col <= 32767 && r.row >= 1 && r.row <= 32767);
    events.push_back({{}, r, true});
  }
  std::vector<Event> events;

 private:
  bool eight_bit_;
};

pavok::InputCharset CharsetFor(bool eight_bit) { return eight_bit ? EightBit().charset : pavok::InputCharset(); }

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

std::vector<Event> Decode(std::string_view bytes, std::uint8_t seed, bool timeouts, bool eight_bit) {
  CheckingSink sink(eight_bit);
  pavok::InputDecoder decoder(sink);
  decoder.SetCharset(CharsetFor(eight_bit));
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

  for (const bool eight_bit : {false, true}) {
    CheckingSink whole(eight_bit);
    {
      pavok::InputDecoder decoder(whole);
      decoder.SetCharset(CharsetFor(eight_bit));
      decoder.Feed(bytes);
      decoder.Expire();
      Check(!decoder.HasPartial());
    }
    Check(Decode(bytes, seed, false, eight_bit) == whole.events);
    Decode(bytes, seed, true, eight_bit);
  }
  return 0;
}

// Turns the terminal's input bytes into key texts and mouse reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/mouse_report.h"

namespace pavok {

class InputSink {
 public:
  virtual void Key(std::string_view key) = 0;
  virtual void Mouse(const MouseReport& report) = 0;

 protected:
  ~InputSink() = default;
};

// A byte-at-a-time state machine. A sequence split across reads waits for its rest;
// an unknown or malformed sequence is dropped whole, never leaking bytes as keys.
class InputDecoder {
 public:
  explicit InputDecoder(InputSink& sink) : sink_(&sink) {}

  void Feed(std::string_view bytes);
  // Nothing more came in time (about 25 ms): a pending lone ESC is the Esc key, ESC O
  // is Alt+O (Alt+Shift+O), any other partial sequence is dropped.
  void Expire();
  // Bytes of an unfinished sequence are waiting.
  bool HasPartial() const { return !partial_.empty(); }

 private:
  // Longest escape sequence kept; a longer one is read to its end and dropped.
  static constexpr std::size_t kMaxSequence = 64;
  enum class State : std::uint8_t { Ground, Escape, Csi, Ss3, LegacyMouse, Utf8 };

  void Byte(std::uint8_t b);
  void Ground(std::uint8_t b);
  void Escape(std::uint8_t b);
  void Collect(std::uint8_t b);      // CSI and SS3 parameters up to the final byte
  void LegacyMouse(std::uint8_t b);  // the three raw bytes after CSI M
  void Utf8(std::uint8_t b);
  void Sequence(std::uint8_t final_byte);  // partial_ holds a whole CSI or SS3 sequence
  void Reset();
  void Char(std::uint8_t c);
  void Extended(std::uint8_t scan);

  InputSink* sink_;
  State state_ = State::Ground;
  std::string partial_;   // an escape sequence or UTF-8 character under way
  bool overlong_ = false;  // the sequence under way outgrew kMaxSequence
  int utf8_remaining_ = 0;
};

}  // namespace pavok

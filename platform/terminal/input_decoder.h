// SPDX-License-Identifier: MIT
// Turns the terminal's input bytes into key texts and mouse reports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mouse/mouse_report.h"
#include "platform/terminal/pc_keys.h"

namespace pavok {

// The terminal's answer to a question the tty code asked on entry: a private mode's
// state (DECRPM, CSI ? mode ; value $ y) or its cell's size in pixels (CSI 6 ; height
// ; width t).
struct TerminalReply {
  enum class Kind : std::uint8_t { kMode, kCellSize };
  Kind kind = Kind::kMode;
  int mode = 0;   // kMode: the mode, and its value: 0 not known, 1 set, 2 reset,
  int value = 0;  // 3 set and 4 reset for good
  int width = 0;  // kCellSize: in pixels
  int height = 0;
  friend bool operator==(const TerminalReply&, const TerminalReply&) = default;
};

class InputSink {
 public:
  // `modifiers`: the PAVOK_MOD_ bits the terminal reported with the key.
  virtual void Key(std::string_view key, int modifiers) = 0;
  virtual void Mouse(const MouseReport& report) = 0;
  // An answer of the terminal; none is a key. Sinks that asked nothing ignore it.
  virtual void Reply(const TerminalReply& /*reply*/) {}

 protected:
  ~InputSink() = default;
};

// How the bytes 0x80-0xFF of typed text are read: as UTF-8 (the default), or each
// as one character of the locale's 8-bit set.
class InputCharset {
 public:
  InputCharset() = default;
  // An 8-bit set whose byte 0x80 + i is the code point unicode[i], 0 where the set
  // has no character. Only characters with a code page 437 code from 0x80 on are
  // kept: C1 controls are no characters, and a typed symbol must not act as a
  // control key.
  static InputCharset EightBit(const std::array<char32_t, 128>& unicode);

  bool Utf8() const { return utf8_; }
  // The code page 437 code of a byte from 0x80 on in an 8-bit set; 0 for none.
  std::uint8_t Code(std::uint8_t b) const { return b < 0x80 ? 0 : codes_[b - 0x80]; }

 private:
  bool utf8_ = true;
  std::array<std::uint8_t, 128> codes_{};
};

// Keys come as the PC's keyboard service gave them with Shift, Ctrl and Alt
// (pc_keys.h), with the modifiers the terminal sent: xterm's modifier parameters
// (`CSI 1 ; m C`, `CSI n ; m ~`, SS3 with m), modifyOtherKeys (`CSI 27 ; m ; code
// ~`), the kitty keyboard protocol (`CSI code ; m u`), rxvt's forms (CSI a-d, SS3
// a-d, the `$ ^ @` finals, ESC before a sequence for Alt) and ESC before a key for
// Alt.
//
// A byte-at-a-time state machine. A sequence split across reads waits for its rest;
// an unknown or malformed sequence is dropped whole, never leaking bytes as keys.
//
// String sequences (OSC `ESC ]`, DCS `ESC P`, APC `ESC _`, PM `ESC ^`, SOS `ESC X`),
// which terminals send as replies, are dropped whole up to BEL or ST (`ESC \`);
// nothing of them is kept. What else ends one: CAN or SUB (a cancel, as terminals
// take it); an ESC that does not begin ST (a new sequence follows, and is decoded);
// the escape timeout (a reply comes in one burst, so a string that stalls was typed
// or broken, and later input must be keys again); and kMaxString bytes (the rest is
// read as input, so a stray introducer cannot swallow input without end).
class InputDecoder {
 public:
  explicit InputDecoder(InputSink& sink) : sink_(&sink) {}

  // Applies to bytes fed from now on.
  void SetCharset(const InputCharset& charset) { charset_ = charset; }

  void Feed(std::string_view bytes);
  // Nothing more came in time (about 25 ms): a pending lone ESC is the Esc key (ESC
  // ESC two of them), ESC O is Alt+O (Alt+Shift+O), an introducer of a string with
  // nothing after it (ESC P, ESC X, ESC ] ...) is Alt with its key, any other partial
  // sequence or string under way is dropped.
  void Expire();
  // An unfinished sequence or string is under way.
  bool HasPartial() const { return state_ != State::Ground; }

 private:
  // Longest escape sequence kept; a longer one is read to its end and dropped.
  static constexpr std::size_t kMaxSequence = 64;
  // Longest string sequence dropped as one; none is kept, so this bounds only how
  // much input one string may take. Replies are far shorter.
  static constexpr std::size_t kMaxString = 4096;
  enum class State : std::uint8_t { Ground, Escape, Csi, Ss3, LegacyMouse, Utf8, String, StringEscape };

  void Byte(std::uint8_t b);
  void Ground(std::uint8_t b);
  void Escape(std::uint8_t b);
  void Collect(std::uint8_t b);      // CSI and SS3 parameters up to the final byte
  void LegacyMouse(std::uint8_t b);  // the three raw bytes after CSI M
  void Utf8(std::uint8_t b);
  void String(std::uint8_t b);        // a string's payload, dropped as it comes
  void StringEscape(std::uint8_t b);  // after an ESC in a string: ST, or a new sequence
  void AltKey(std::uint8_t b);
  void Sequence(std::uint8_t final_byte);  // partial_ holds a whole CSI or SS3 sequence
  void Reset();
  void Char(std::uint8_t c);
  void Emit(std::string_view text, int modifiers);  // nothing for an empty text
  void EmitKey(PcKey key, int modifiers);

  InputSink* sink_;
  InputCharset charset_;
  State state_ = State::Ground;
  std::string partial_;      // an escape sequence or UTF-8 character under way
  bool overlong_ = false;    // the sequence under way outgrew kMaxSequence
  bool alt_prefix_ = false;  // an ESC came before the sequence's own: Alt is held
  int utf8_remaining_ = 0;
  std::uint8_t string_introducer_ = 0;  // the byte after ESC that began the string
  std::size_t string_length_ = 0;       // payload bytes so far
};

}  // namespace pavok

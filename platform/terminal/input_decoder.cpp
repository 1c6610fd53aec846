// SPDX-License-Identifier: MIT
#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "PAVOKKEY.h"
#include "platform/console/cp437.h"
#include "platform/console/utf8.h"
#include "platform/mouse/buttons.h"

namespace pavok {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBel = 0x07;
constexpr std::uint8_t kCan = 0x18;
constexpr std::uint8_t kSub = 0x1A;
constexpr int kMaxCoordinate = 32767;
// Numbers in a sequence stop growing here, well above any meaningful value.
constexpr int kNumberCap = 1000000;

bool IsParameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The PC scan code of a letter key, for Alt+letter.
std::uint8_t LetterScanCode(std::uint8_t letter) {
  static constexpr std::array<std::uint8_t, 26> kScan = {
      PAVOK_SCAN_ALT_A, PAVOK_SCAN_ALT_B, PAVOK_SCAN_ALT_C, PAVOK_SCAN_ALT_D, PAVOK_SCAN_ALT_E, PAVOK_SCAN_ALT_F,
      PAVOK_SCAN_ALT_G, PAVOK_SCAN_ALT_H, PAVOK_SCAN_ALT_I, PAVOK_SCAN_ALT_J, PAVOK_SCAN_ALT_K, PAVOK_SCAN_ALT_L,
      PAVOK_SCAN_ALT_M, PAVOK_SCAN_ALT_N, PAVOK_SCAN_ALT_O, PAVOK_SCAN_ALT_P, PAVOK_SCAN_ALT_Q, PAVOK_SCAN_ALT_R,
      PAVOK_SCAN_ALT_S, PAVOK_SCAN_ALT_T, PAVOK_SCAN_ALT_U, PAVOK_SCAN_ALT_V, PAVOK_SCAN_ALT_W, PAVOK_SCAN_ALT_X,
      PAVOK_SCAN_ALT_Y, PAVOK_SCAN_ALT_Z,
  };
  const auto upper = static_cast<std::uint8_t>(letter & ~0x20);
  return kScan[upper - 'A'];
}

bool IsLetter(std::uint8_t b) {
  const auto upper = static_cast<std::uint8_t>(b & ~0x20);
  return upper >= 'A' && upper <= 'Z';
}

// The byte after ESC that begins OSC, DCS, APC, PM or SOS.
bool IsStringIntroducer(std::uint8_t b) { return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X'; }

// Scan code for the letter finals of CSI and SS3 (arrows, Home, End, F1-F4).
std::optional<std::uint8_t> LetterKey(std::uint8_t final_byte, bool ss3) {
  switch (final_byte) {
    case 'A': return PAVOK_SCAN_UP;
    case 'B': return PAVOK_SCAN_DOWN;
    case 'C': return PAVOK_SCAN_RIGHT;
    case 'D': return PAVOK_SCAN_LEFT;
    case 'H': return PAVOK_SCAN_HOME;
    case 'F': return PAVOK_SCAN_END;
    default: break;
  }
  if (ss3 && final_byte >= 'P' && final_byte <= 'S') return PAVOK_SCAN_F1 + (final_byte - 'P');
  if (!ss3 && final_byte == 'Z') return PAVOK_SCAN_SHIFT_TAB;
  return std::nullopt;
}

// Scan code for `CSI n ~`.
std::optional<std::uint8_t> TildeKey(int n) {
  // clang-format off
  switch (n) {
    case 1: case 7: return PAVOK_SCAN_HOME;
    case 4: case 8: return PAVOK_SCAN_END;
    case 2: return PAVOK_SCAN_INS;
    case 3: return PAVOK_SCAN_DEL;
    case 5: return PAVOK_SCAN_PGUP;
    case 6: return PAVOK_SCAN_PGDN;
    case 11: case 12: case 13: case 14: case 15: return PAVOK_SCAN_F1 + (n - 11);
    case 17: case 18: case 19: case 20: case 21: return PAVOK_SCAN_F6 + (n - 17);
    case 23: return PAVOK_SCAN_F11;
    case 24: return PAVOK_SCAN_F12;
    default: return std::nullopt;
  }
  // clang-format on
}

// Decimal parameters separated by ';'. Each must have digits; values saturate at
// kNumberCap. Returns how many there were, or nothing when malformed or more than
// out.size().
std::optional<std::size_t> Parameters(std::string_view text, std::array<int, 3>& out) {
  std::size_t count = 0;
  std::size_t pos = 0;
  while (true) {
    if (count == out.size()) return std::nullopt;
    int value = 0;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      value = std::min(value * 10 + (text[pos] - '0'), kNumberCap);
      ++pos;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    out[count++] = value;
    if (pos == text.size()) return count;
    if (text[pos] != ';') return std::nullopt;
    ++pos;
  }
}

int Coordinate(int value) { return std::clamp(value, 1, kMaxCoordinate); }

// A wheel's notch from a button code less its modifier bits: 64 and 65 the vertical
// wheel up and down, 66 and 67 the horizontal wheel left and right.
struct Notch {
  int wheel = 0;
  int hwheel = 0;
};
std::optional<Notch> NotchOf(int base) {
  switch (base) {
    case kWheelCode: return Notch{-1, 0};
    case kWheelCode + 1: return Notch{1, 0};
    case kSideWheelCode: return Notch{0, -1};
    case kSideWheelCode + 1: return Notch{0, 1};
    default: return std::nullopt;
  }
}

// A report from a terminal's button code (as SGR sends it; the legacy encodings send
// it plus 32) and a cell. `release` is SGR's final `m`; in the legacy encodings a
// release is the low bits 3, naming no button. The modifier bits (+4 Shift, +8 Alt,
// +16 Ctrl) come with every code; +32 is motion. A wheel has no release, and a
// wheel with the motion bit, buttons 10 and 11 and codes between are dropped.
std::optional<MouseReport> ReportOf(int code, int col, int row, std::optional<bool> sgr_release) {
  if (code < 0) return std::nullopt;
  const int base = code & ~kCodeModifierBits;
  MouseReport report;
  report.col = Coordinate(col);
  report.row = Coordinate(row);
  report.modifiers = ModifiersOfCode(code);
  if (const auto notch = NotchOf(base)) {
    if (sgr_release.value_or(false)) return std::nullopt;
    report.action = MouseReport::Action::Wheel;
    report.wheel = notch->wheel;
    report.hwheel = notch->hwheel;
    return report;
  }
  if (base >= kWheelCode && (base < kSideButtonCode || base >= kSideButtonCode + kWheelCode)) return std::nullopt;
  report.button = ButtonOfCode(base & ~kMotionCode);
  const bool motion = (base & kMotionCode) != 0;
  if (base >= kSideButtonCode && report.button == MouseReport::Button::None) return std::nullopt;
  if (sgr_release) {
    if (*sgr_release) {
      report.action = MouseReport::Action::Release;
    } else if (motion) {
      report.action = MouseReport::Action::Motion;
    } else if (report.button == MouseReport::Button::None) {
      // A "press" of no button is motion: urxvt sends plain motion as 31, with every
      // modifier bit set, so they say nothing.
      report.action = MouseReport::Action::Motion;
      report.modifiers = 0;
    } else {
      report.action = MouseReport::Action::Press;
    }
  } else if (motion) {
    report.action = MouseReport::Action::Motion;
  } else if (report.button == MouseReport::Button::None) {
    report.action = MouseReport::Action::Release;
  } else {
    report.action = MouseReport::Action::Press;
  }
  return report;
}

// A legacy button code (the byte less 32, as X10/1000 and urxvt send it).
std::optional<MouseReport> LegacyReport(int code, int col, int row) { return ReportOf(code, col, row, std::nullopt); }

// `CSI < b ; col ; row M` or `m`.
std::optional<MouseReport> SgrReport(std::string_view params, bool release) {
  std::array<int, 3> p{};
  if (Parameters(params, p) != 3) return std::nullopt;
  return ReportOf(p[0], p[1], p[2], release);
}

// The code point of a complete, well-formed UTF-8 sequence of 2 to 4 bytes.
std::optional<char32_t> CodePointOf(std::string_view bytes) {
  std::size_t pos = 0;
  std::optional<char32_t> cp = pavok::DecodeUtf8(bytes, pos);
  return pos == bytes.size() ? cp : std::nullopt;
}

}  // namespace

InputCharset InputCharset::EightBit(const std::array<char32_t, 128>& unicode) {
  InputCharset charset;
  charset.utf8_ = false;
  // Code page 437 has no C1 controls, and below 0x80 only ASCII and control glyphs.
  for (std::size_t i = 0; i < unicode.size(); ++i)
    if (const auto code = UnicodeToCp437(unicode[i]); code && *code >= 0x80) charset.codes_[i] = *code;
  return charset;
}

void InputDecoder::Feed(std::string_view bytes) {
  for (const char c : bytes) Byte(static_cast<std::uint8_t>(c));
}

void InputDecoder::Expire() {
  const State state = state_;
  // ESC O alone is Alt+Shift+O, not the start of an SS3 sequence; so are ESC P and
  // ESC X with nothing after them.
  const bool alt_o = state == State::Ss3 && partial_.size() == 2;
  const bool lone_introducer = state == State::String && string_length_ == 0;
  const std::uint8_t introducer = string_introducer_;
  Reset();
  if (state == State::Escape) {
    Char(kEsc);
  } else if (alt_o) {
    Extended(LetterScanCode('O'));
  } else if (lone_introducer) {
    AltKey(introducer);
  }
}

void InputDecoder::Reset() {
  state_ = State::Ground;
  partial_.clear();
  overlong_ = false;
  utf8_remaining_ = 0;
  string_introducer_ = 0;
  string_length_ = 0;
}

// Alt with a key: a letter has an extended code, anything else is dropped.
void InputDecoder::AltKey(std::uint8_t b) {
  if (IsLetter(b)) Extended(LetterScanCode(b));
}

void InputDecoder::Char(std::uint8_t c) {
  const char key = static_cast<char>(c);
  sink_->Key(std::string_view(&key, 1), 0);
}

void InputDecoder::Extended(std::uint8_t scan) {
  const char key[2] = {0, static_cast<char>(scan)};
  sink_->Key(std::string_view(key, 2), 0);
}

void InputDecoder::Byte(std::uint8_t b) {
  switch (state_) {
    case State::Ground: Ground(b); break;
    case State::Escape: Escape(b); break;
    case State::Csi:
    case State::Ss3: Collect(b); break;
    case State::LegacyMouse: LegacyMouse(b); break;
    case State::Utf8: Utf8(b); break;
    case State::String: String(b); break;
    case State::StringEscape: StringEscape(b); break;
  }
}

void InputDecoder::Ground(std::uint8_t b) {
  if (b == kEsc) {
    state_ = State::Escape;
    partial_.push_back(static_cast<char>(b));
  } else if (b == '\n') {
    Char('\r');
  } else if (b == 0x7F) {
    Char(8);  // terminals send DEL for Backspace
  } else if (b == 0) {
    // Ctrl-@ / Ctrl-Space: a lone 0 would read as the start of an extended key.
  } else if (b < 0x80) {
    Char(b);
  } else if (!charset_.Utf8()) {
    if (const std::uint8_t code = charset_.Code(b)) Char(code);
  } else if (const int length = Utf8Length(b); length > 1) {
    state_ = State::Utf8;
    partial_.push_back(static_cast<char>(b));
    utf8_remaining_ = length - 1;
  }
  // Other bytes above 0x7F are no character of an 8-bit set, or cannot start a UTF-8
  // one: dropped.
}

void InputDecoder::Escape(std::uint8_t b) {
  if (b == kEsc) {
    Char(kEsc);  // the first ESC stood alone; the second starts anew
  } else if (b == '[') {
    state_ = State::Csi;
    partial_.push_back(static_cast<char>(b));
  } else if (b == 'O') {
    state_ = State::Ss3;
    partial_.push_back(static_cast<char>(b));
  } else if (IsStringIntroducer(b)) {
    Reset();
    state_ = State::String;
    string_introducer_ = b;
  } else if (IsLetter(b)) {
    Reset();
    AltKey(b);
  } else if (b < 0x80) {
    Reset();  // Alt with a key that has no extended code: dropped whole
  } else {
    Reset();  // Alt with a non-ASCII character: the character counts alone
    Byte(b);
  }
}

void InputDecoder::Collect(std::uint8_t b) {
  // Linux console F1-F5 are `ESC [ [ A` to `E`: the second '[' leads one more byte.
  if (state_ == State::Csi && partial_.size() == 2 && b == '[') {
    partial_.push_back(static_cast<char>(b));
    return;
  }
  if (state_ == State::Csi && partial_ == "\x1b[" && b == 'M') {
    state_ = State::LegacyMouse;
    partial_.push_back(static_cast<char>(b));
    return;
  }
  if (IsParameter(b) || IsIntermediate(b)) {
    if (partial_.size() < kMaxSequence) {
      partial_.push_back(static_cast<char>(b));
    } else {
      overlong_ = true;
    }
  } else if (IsFinal(b)) {
    Sequence(b);
  } else {
    Reset();  // not part of any sequence: drop what came before, take this byte anew
    Byte(b);
  }
}

void InputDecoder::Sequence(std::uint8_t final_byte) {
  const bool ss3 = state_ == State::Ss3;
  const bool overlong = overlong_;
  const std::string body = partial_.substr(2);
  Reset();
  if (overlong) return;

  if (body.empty()) {
    if (const auto scan = LetterKey(final_byte, ss3)) Extended(*scan);
    return;  // others, focus in/out among them, are dropped
  }
  if (ss3) return;  // modified SS3 keys are dropped
  if (body == "[") {
    if (final_byte >= 'A' && final_byte <= 'E') Extended(PAVOK_SCAN_F1 + (final_byte - 'A'));
    return;
  }
  if (body[0] == '<') {
    if (final_byte == 'M' || final_byte == 'm') {
      if (const auto report = SgrReport(std::string_view(body).substr(1), final_byte == 'm')) {
        sink_->Mouse(*report);
      }
    }
    return;
  }
  std::array<int, 3> p{};
  const auto count = Parameters(body, p);
  if (!count) return;
  if (final_byte == '~' && *count == 1) {
    // Bracketed-paste markers (200, 201) and unknown numbers fall through to nothing.
    if (const auto scan = TildeKey(p[0])) Extended(*scan);
  } else if (final_byte == 'M' && *count == 3) {
    // urxvt: the legacy button code plus 32, in decimal.
    if (const auto report = LegacyReport(p[0] - 32, p[1], p[2])) sink_->Mouse(*report);
  }
  // Anything else (modifier parameters, unknown finals) is dropped.
}

void InputDecoder::LegacyMouse(std::uint8_t b) {
  partial_.push_back(static_cast<char>(b));
  if (partial_.size() < 6) return;
  const auto byte = [this](std::size_t i) { return static_cast<std::uint8_t>(partial_[i]); };
  const auto report = LegacyReport(byte(3) - 32, byte(4) - 32, byte(5) - 32);
  Reset();
  if (report) sink_->Mouse(*report);
}

void InputDecoder::String(std::uint8_t b) {
  if (b == kEsc) {
    state_ = State::StringEscape;
  } else if (b == kBel || b == kCan || b == kSub) {
    Reset();  // the end, or a cancel: the string is gone, the byte with it
  } else if (++string_length_ > kMaxString) {
    Reset();  // no reply is this long: read on as input
    Byte(b);
  }
}

void InputDecoder::StringEscape(std::uint8_t b) {
  const bool empty = string_length_ == 0;
  const std::uint8_t introducer = string_introducer_;
  Reset();
  if (b == '\\') return;  // ST
  // Cut off by a new sequence; an introducer with nothing after it was an Alt key.
  if (empty) AltKey(introducer);
  Byte(kEsc);
  Byte(b);
}

void InputDecoder::Utf8(std::uint8_t b) {
  if (!IsUtf8Continuation(b)) {
    Reset();  // a broken character is dropped; the byte starts anew
    Byte(b);
    return;
  }
  partial_.push_back(static_cast<char>(b));
  if (--utf8_remaining_ > 0) return;
  const auto cp = CodePointOf(partial_);
  Reset();
  if (!cp) return;
  // Codes below 0x80 are ASCII or control glyphs (♪ is 13, Enter): a typed symbol
  // must not act as a control key.
  if (const auto code = UnicodeToCp437(*cp); code && *code >= 0x80) Char(*code);
}

}  // namespace pavok

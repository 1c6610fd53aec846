// SPDX-License-Identifier: MIT
#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "PAVOKKEY.h"
#include "platform/console/cp437.h"
#include "platform/console/utf8.h"
#include "platform/mouse/buttons.h"
#include "platform/terminal/pc_keys.h"
#include "platform/terminal/sequences.h"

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

// The byte after ESC that begins OSC, DCS, APC, PM or SOS.
bool IsStringIntroducer(std::uint8_t b) { return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X'; }

// A key and the modifiers its sequence stands for.
struct HeldKey {
  PcKey key;
  int modifiers = 0;
};

// The letter finals of CSI and SS3: the arrows, Home, End, F1-F4 (CSI R only from
// SS3: in CSI it is a cursor report), Shift-Tab, and rxvt's Shift and Ctrl arrows
// (CSI a-d and SS3 a-d).
std::optional<HeldKey> LetterKey(std::uint8_t final_byte, bool ss3) {
  switch (final_byte) {
    case 'A': return HeldKey{PcKey::kUp};
    case 'B': return HeldKey{PcKey::kDown};
    case 'C': return HeldKey{PcKey::kRight};
    case 'D': return HeldKey{PcKey::kLeft};
    case 'H': return HeldKey{PcKey::kHome};
    case 'F': return HeldKey{PcKey::kEnd};
    case 'P': return HeldKey{PcKey::kF1};
    case 'Q': return HeldKey{PcKey::kF2};
    case 'R': return ss3 ? std::optional(HeldKey{PcKey::kF3}) : std::nullopt;
    case 'S': return HeldKey{PcKey::kF4};
    case 'Z': return ss3 ? std::nullopt : std::optional(HeldKey{PcKey::kTab, PAVOK_MOD_SHIFT});
    default: break;
  }
  const int rxvt = ss3 ? PAVOK_MOD_CTRL : PAVOK_MOD_SHIFT;
  switch (final_byte) {
    case 'a': return HeldKey{PcKey::kUp, rxvt};
    case 'b': return HeldKey{PcKey::kDown, rxvt};
    case 'c': return HeldKey{PcKey::kRight, rxvt};
    case 'd': return HeldKey{PcKey::kLeft, rxvt};
    default: return std::nullopt;
  }
}

// `CSI n ~` (and rxvt's `$`, `^`, `@` finals). 25-34 are Shift+F3 to Shift+F10 as
// rxvt and the Linux console send them (their Shift+F1 and F2 are F11 and F12).
std::optional<HeldKey> TildeKey(int n) {
  constexpr int kShift = PAVOK_MOD_SHIFT;
  // clang-format off
  switch (n) {
    case 1: case 7: return HeldKey{PcKey::kHome};
    case 4: case 8: return HeldKey{PcKey::kEnd};
    case 2: return HeldKey{PcKey::kInsert};
    case 3: return HeldKey{PcKey::kDelete};
    case 5: return HeldKey{PcKey::kPageUp};
    case 6: return HeldKey{PcKey::kPageDown};
    case 11: case 12: case 13: case 14: case 15: return HeldKey{static_cast<PcKey>(n - 11)};
    case 17: case 18: case 19: case 20: case 21: return HeldKey{static_cast<PcKey>(n - 17 + 5)};
    case 23: return HeldKey{PcKey::kF11};
    case 24: return HeldKey{PcKey::kF12};
    case 25: return HeldKey{PcKey::kF3, kShift};
    case 26: return HeldKey{PcKey::kF4, kShift};
    case 28: return HeldKey{PcKey::kF5, kShift};
    case 29: return HeldKey{PcKey::kF6, kShift};
    case 31: case 32: case 33: case 34: return HeldKey{static_cast<PcKey>(n - 31 + 6), kShift};
    default: return std::nullopt;
  }
  // clang-format on
}

// The kitty keyboard protocol's keypad keys, which it names apart from the others.
constexpr int kKittyKeypadFirst = 57399;  // KP_0
constexpr int kKittyKeypadLast = 57426;   // KP_DELETE

// A key named by its code, as modifyOtherKeys (`CSI 27 ; m ; code ~`) and the kitty
// keyboard protocol (`CSI code ; m u`) name it: a Unicode code point, or one of
// kitty's own numbers for the keypad.
std::string CodeKeyText(int code, int modifiers) {
  switch (code) {
    case 9: return PcKeyText(PcKey::kTab, modifiers);
    case 13: return PcKeyText(PcKey::kEnter, modifiers);
    case 27: return PcKeyText(PcKey::kEsc, modifiers);
    case 8:
    case 127: return PcKeyText(PcKey::kBackspace, modifiers);
    default: break;
  }
  if (code >= kKittyKeypadFirst && code <= kKittyKeypadLast) {
    static constexpr char kKeypadText[] = "0123456789./*-+\r=,";
    static constexpr PcKey kKeypadKeys[] = {PcKey::kLeft,   PcKey::kRight,    PcKey::kUp,   PcKey::kDown,
                                            PcKey::kPageUp, PcKey::kPageDown, PcKey::kHome, PcKey::kEnd,
                                            PcKey::kInsert, PcKey::kDelete};
    const auto index = static_cast<std::size_t>(code - kKittyKeypadFirst);
    if (index < sizeof kKeypadText - 1) {
      const char c = kKeypadText[index];
      return c == '\r' ? PcKeyText(PcKey::kEnter, modifiers) : PcCharText(static_cast<char32_t>(c), modifiers);
    }
    return PcKeyText(kKeypadKeys[index - (sizeof kKeypadText - 1)], modifiers);
  }
  if (code < 0 || code > 0x10FFFF) return {};
  // Text without Alt or Ctrl comes as text; such a sequence names no key typed.
  if (code >= 0x80 && (modifiers & (PAVOK_MOD_ALT | PAVOK_MOD_CTRL)) == 0) return {};
  return PcCharText(static_cast<char32_t>(code), modifiers);
}

// Decimal parameters separated by ';', up to out.size() of them; values saturate at
// kNumberCap. Returns how many there were, or nothing when malformed. Strict: each
// must have digits (mouse reports, replies). Key: an empty one is 1, the default,
// and ':' sub-parameters, which the kitty protocol adds, are passed over.
enum class ParameterForm : std::uint8_t { kStrict, kKey };
std::optional<std::size_t> ParseParameters(std::string_view text, std::array<int, 3>& out, ParameterForm form) {
  const bool key = form == ParameterForm::kKey;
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
    if (digits == 0 && !key) return std::nullopt;
    out[count++] = digits == 0 ? 1 : value;
    while (key && pos < text.size() && (text[pos] == ':' || (text[pos] >= '0' && text[pos] <= '9'))) ++pos;
    if (pos == text.size()) return count;
    if (text[pos] != ';') return std::nullopt;
    ++pos;
  }
}
std::optional<std::size_t> KeyParameters(std::string_view text, std::array<int, 3>& out) {
  return ParseParameters(text, out, ParameterForm::kKey);
}
std::optional<std::size_t> Parameters(std::string_view text, std::array<int, 3>& out) {
  return ParseParameters(text, out, ParameterForm::kStrict);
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
  const bool alt_prefix = alt_prefix_;
  // ESC O alone is Alt+Shift+O, not the start of an SS3 sequence; so are ESC P and
  // ESC X with nothing after them.
  const bool alt_o = state == State::Ss3 && partial_.size() == 2;
  const bool lone_introducer = state == State::String && string_length_ == 0;
  const std::uint8_t introducer = string_introducer_;
  Reset();
  // ESC ESC that led nothing: two Esc keys.
  if (alt_prefix) Char(kEsc);
  if (state == State::Escape) {
    Char(kEsc);
  } else if (alt_o) {
    AltKey('O');
  } else if (lone_introducer) {
    AltKey(introducer);
  }
}

void InputDecoder::Reset() {
  state_ = State::Ground;
  partial_.clear();
  overlong_ = false;
  alt_prefix_ = false;
  utf8_remaining_ = 0;
  string_introducer_ = 0;
  string_length_ = 0;
}

// Alt with an ASCII key, as ESC and the key: the PC's extended code where it has
// one (letters, digits, punctuation, Enter, Tab, Backspace; with a control
// character, its letter's); any other is dropped.
void InputDecoder::AltKey(std::uint8_t b) {
  switch (b) {
    case '\r': Emit(PcKeyText(PcKey::kEnter, PAVOK_MOD_ALT), PAVOK_MOD_ALT); return;
    case '\t': Emit(PcKeyText(PcKey::kTab, PAVOK_MOD_ALT), PAVOK_MOD_ALT); return;
    case 0x08:
    case 0x7F: Emit(PcKeyText(PcKey::kBackspace, PAVOK_MOD_ALT), PAVOK_MOD_ALT); return;
    default: break;
  }
  if (b >= 1 && b <= 26) {
    Emit(PcCharText(static_cast<char32_t>('a' + b - 1), PAVOK_MOD_ALT), PAVOK_MOD_ALT | PAVOK_MOD_CTRL);
    return;
  }
  const std::string text = PcCharText(b, PAVOK_MOD_ALT);
  if (text.size() == 2) Emit(text, PAVOK_MOD_ALT);
}

// Ctrl-A to Ctrl-Z but Backspace, Tab and Enter, and Ctrl with [ \ ] ^ _, say Ctrl.
void InputDecoder::Char(std::uint8_t c) {
  const bool control = (c >= 1 && c <= 26 && c != 8 && c != 9 && c != 13) || (c >= 0x1C && c <= 0x1F);
  const char key = static_cast<char>(c);
  Emit(std::string_view(&key, 1), control ? PAVOK_MOD_CTRL : 0);
}

void InputDecoder::Emit(std::string_view text, int modifiers) {
  if (!text.empty()) sink_->Key(text, modifiers);
}

void InputDecoder::EmitKey(PcKey key, int modifiers) { Emit(PcKeyText(key, modifiers), modifiers); }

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
  if (b == '[') {
    state_ = State::Csi;
    partial_.push_back(static_cast<char>(b));
    return;
  }
  if (b == 'O') {
    state_ = State::Ss3;
    partial_.push_back(static_cast<char>(b));
    return;
  }
  if (b == kEsc) {
    // ESC ESC leads a key's sequence with Alt, as rxvt and the Linux console send
    // it; a third ESC shows the first stood alone.
    if (alt_prefix_) Char(kEsc);
    alt_prefix_ = true;
    return;
  }
  // ESC ESC and anything else: the first ESC was the Esc key.
  if (alt_prefix_) {
    Char(kEsc);
    alt_prefix_ = false;
  }
  if (IsStringIntroducer(b)) {
    Reset();
    state_ = State::String;
    string_introducer_ = b;
  } else if (b < 0x80) {
    Reset();
    AltKey(b);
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
    // A legacy report: an ESC before it stood alone.
    if (alt_prefix_) Char(kEsc);
    alt_prefix_ = false;
    state_ = State::LegacyMouse;
    partial_.push_back(static_cast<char>(b));
    return;
  }
  // rxvt ends Shift with a key of `CSI n ~` in '$' instead, which is otherwise an
  // intermediate: after a lone number it ends the sequence.
  if (b == '$' && state_ == State::Csi && partial_.size() > 2 &&
      partial_.find_first_not_of("0123456789", 2) == std::string::npos) {
    Sequence(b);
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
  const int alt = alt_prefix_ ? PAVOK_MOD_ALT : 0;
  const std::string body = partial_.substr(2);
  Reset();
  if (overlong) return;

  if (body.empty()) {
    if (const auto key = LetterKey(final_byte, ss3)) EmitKey(key->key, key->modifiers | alt);
    return;  // others, focus in/out among them, are dropped
  }
  if (body == "[") {
    if (final_byte >= 'A' && final_byte <= 'E') EmitKey(static_cast<PcKey>(final_byte - 'A'), alt);
    return;
  }
  if (body[0] == '<') {
    if (final_byte == 'M' || final_byte == 'm') {
      if (const auto report = SgrReport(std::string_view(body).substr(1), final_byte == 'm')) {
        if (alt != 0) Char(kEsc);
        sink_->Mouse(*report);
      }
    }
    return;
  }
  if (body[0] == '?') {
    // DECRPM, the answer to a DECRQM question; other replies (CSI ? 1 ; 2 c) drop.
    std::array<int, 3> q{};
    if (final_byte == 'y' && body.size() > 2 && body.back() == '$' &&
        Parameters(std::string_view(body).substr(1, body.size() - 2), q) == 2) {
      TerminalReply reply;
      reply.mode = q[0];
      reply.value = q[1];
      sink_->Reply(reply);
    }
    return;
  }
  std::array<int, 3> p{};
  const auto count = KeyParameters(body, p);
  if (!count) return;
  const int held = alt | (*count >= 2 ? ModifiersOfParameter(p[1]) : 0);
  if (ss3) {
    // Modified SS3 keys: `SS3 1 ; m P` or the older `SS3 m P`.
    const int modifiers = alt | ModifiersOfParameter(p[*count - 1]);
    if (*count <= 2 && (*count == 1 || p[0] == 1)) {
      if (const auto key = LetterKey(final_byte, true)) EmitKey(key->key, key->modifiers | modifiers);
    }
    return;
  }
  switch (final_byte) {
    case '~':
      if (*count == 3 && p[0] == 27) {
        Emit(CodeKeyText(p[2], held), held);  // modifyOtherKeys
      } else if (*count <= 2) {
        // Bracketed-paste markers (200, 201) and unknown numbers come to nothing.
        if (const auto key = TildeKey(p[0])) EmitKey(key->key, key->modifiers | held);
      }
      return;
    case '$':
    case '^':
    case '@':
      // rxvt: Shift, Ctrl, and both, with a key of `CSI n ~`.
      if (*count == 1) {
        const int rxvt = final_byte == '$'   ? PAVOK_MOD_SHIFT
                         : final_byte == '^' ? PAVOK_MOD_CTRL
                                             : PAVOK_MOD_CTRL | PAVOK_MOD_SHIFT;
        if (const auto key = TildeKey(p[0])) EmitKey(key->key, key->modifiers | alt | rxvt);
      }
      return;
    case 't':
      // The cell's size in pixels: CSI 6 ; height ; width t.
      if (*count == 3 && p[0] == seq::kCellSizeReply && p[1] > 1 && p[2] > 1) {
        TerminalReply reply;
        reply.kind = TerminalReply::Kind::kCellSize;
        reply.height = p[1];
        reply.width = p[2];
        sink_->Reply(reply);
      }
      return;
    case 'u':
      // The kitty keyboard protocol, and xterm's modifyOtherKeys in its CSI u form.
      Emit(CodeKeyText(p[0], held), held);
      return;
    case 'M':
      // urxvt: the legacy button code plus 32, in decimal.
      if (*count == 3) {
        if (const auto report = LegacyReport(p[0] - 32, p[1], p[2])) {
          if (alt != 0) Char(kEsc);
          sink_->Mouse(*report);
        }
      }
      return;
    default:
      // xterm's modified letter keys: `CSI 1 ; m A`.
      if (*count == 2 && p[0] == 1) {
        if (const auto key = LetterKey(final_byte, false)) EmitKey(key->key, key->modifiers | held);
      }
      return;
  }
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

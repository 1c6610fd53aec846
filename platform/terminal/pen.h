// SPDX-License-Identifier: MIT
// The terminal's pen as SGR sets it, the pen each attribute byte draws with, and the
// shortest SGR sequence from one pen to another.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal/sequences.h"

namespace pavok {

enum class ColourMode {
  // The PC's normal pair (7 on 0) in the terminal's own colours, reverse (0 on 7) as
  // their reverse video; the other pairs explicit.
  kTerminal,
  // Every pair explicit, grey on black for the normal one.
  kPc,
};

// Colours as their SGR numbers (39 and 49 the terminal's defaults), reverse video
// and blink. Four bytes, so that it travels in one register.
struct Pen {
  std::uint8_t fg = seq::kSgrDefaultForeground;
  std::uint8_t bg = seq::kSgrDefaultBackground;
  bool reverse = false;
  bool blink = false;
  friend bool operator==(const Pen&, const Pen&) = default;
  // The pen CSI m leaves.
  bool Default() const { return *this == Pen{}; }
};

// The pen of each attribute byte under a colour mode.
class PenTable {
 public:
  explicit PenTable(ColourMode mode);
  const Pen& operator[](std::uint8_t attr) const { return pens_[attr]; }

 private:
  std::array<Pen, 256> pens_{};
};

namespace pen_detail {

// SGR parameters, each below 100 (one or two digits), and the length of their
// sequence as they are added.
class Codes {
 public:
  void Add(int code) {
    cost_ += (size_ > 0 ? 1 : 0) + (code < 10 ? 1 : 2);
    codes_[static_cast<std::size_t>(size_++)] = static_cast<std::uint8_t>(code);
  }
  int Cost() const { return cost_; }
  int size() const { return size_; }
  // CSI, the parameters with their separators, m; one append.
  void Append(std::string& out) const {
    std::array<char, 3 + 5 * 3> bytes;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
    std::size_t n = 0;
    bytes[n++] = seq::kEsc;
    bytes[n++] = '[';
    for (int i = 0; i < size_; ++i) {
      if (i > 0) bytes[n++] = ';';
      const int code = codes_[static_cast<std::size_t>(i)];
      if (code >= 10) bytes[n++] = static_cast<char>('0' + code / 10);
      bytes[n++] = static_cast<char>('0' + code % 10);
    }
    bytes[n++] = 'm';
    out.append(bytes.data(), n);
  }

 private:
  std::array<std::uint8_t, 5> codes_{};
  int size_ = 0;
  int cost_ = 3;  // CSI and m
};

}  // namespace pen_detail

// Appends the SGR sequence that takes the terminal from `from` to `to`: the parts
// that differ, or a reset and what is not the default, whichever is shorter.
// Appends nothing for equal pens. True when the sequence resets first.
inline bool AppendPenChange(std::string& out, const Pen& from, const Pen& to) {
  if (from == to) return false;
  pen_detail::Codes change;
  if (to.fg != from.fg) change.Add(to.fg);
  if (to.bg != from.bg) change.Add(to.bg);
  if (to.reverse != from.reverse) change.Add(to.reverse ? seq::kSgrReverse : seq::kSgrNoReverse);
  if (to.blink != from.blink) change.Add(to.blink ? seq::kSgrBlink : seq::kSgrNoBlink);
  pen_detail::Codes reset;  // CSI m alone resets
  if (to.fg != seq::kSgrDefaultForeground || to.bg != seq::kSgrDefaultBackground || to.reverse || to.blink) {
    reset.Add(seq::kSgrReset);
    if (to.fg != seq::kSgrDefaultForeground) reset.Add(to.fg);
    if (to.bg != seq::kSgrDefaultBackground) reset.Add(to.bg);
    if (to.reverse) reset.Add(seq::kSgrReverse);
    if (to.blink) reset.Add(seq::kSgrBlink);
  }
  const bool use_reset = reset.Cost() < change.Cost();
  (use_reset ? reset : change).Append(out);
  return use_reset;
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
// The terminal's pen as SGR sets it, the pen each attribute byte draws with, and the
// shortest SGR sequence from one pen to another.
#pragma once

#include <array>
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

// Appends the SGR sequence that takes the terminal from `from` to `to`: the parts
// that differ, or a reset and what is not the default, whichever is shorter.
// Appends nothing for equal pens. True when the sequence resets first.
bool AppendPenChange(std::string& out, const Pen& from, const Pen& to);

}  // namespace pavok

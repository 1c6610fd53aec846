// SPDX-License-Identifier: MIT
#include "platform/terminal/pen.h"

#include "platform/console/video_memory.h"
#include "platform/terminal/sequences.h"

namespace pavok {
namespace {

// PC colour n is ANSI colour kAnsiColour[n].
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t kReverseAttribute = Attribute(0, 7);

Pen PenFor(std::uint8_t attr, ColourMode mode) {
  Pen pen;
  // Bit 7 is blink and is taken off before the pair is compared, so a blinking normal pair still
  // gets the terminal's own colours.
  pen.blink = (attr & 0x80) != 0;
  const auto pair = static_cast<std::uint8_t>(attr & 0x7F);
  if (mode == ColourMode::kTerminal && pair == kNormalAttribute) return pen;
  if (mode == ColourMode::kTerminal && pair == kReverseAttribute) {
    pen.reverse = true;
    return pen;
  }
  // Attribute 0x1E has bit 3 set and colour 6, so its foreground is the bright base plus 3; its
  // background, colour 1, is the plain base plus 4.
  pen.fg = static_cast<std::uint8_t>(((attr & 0x08) != 0 ? seq::kSgrBrightForeground : seq::kSgrForeground) +
                                     kAnsiColour[attr & 0x07]);
  pen.bg = static_cast<std::uint8_t>(seq::kSgrBackground + kAnsiColour[(attr >> 4) & 0x07]);
  return pen;
}

}  // namespace

PenTable::PenTable(ColourMode mode) {
  // The counter is wider than a byte because an 8-bit one would wrap before reaching 256.
  for (std::size_t attr = 0; attr < pens_.size(); ++attr) pens_[attr] = PenFor(static_cast<std::uint8_t>(attr), mode);
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
// What a terminal without code page 437's characters can show instead: its
// line-drawing set, or a plain ASCII character.
#pragma once

#include <cstdint>
#include <string_view>

namespace pavok {

// The VT100 line-drawing names (the first of each acsc pair) that can show a code
// page 437 character, best first; empty for none. Double lines take the single
// lines' names. `box` marks the box characters, which go to the line-drawing set
// before the locale's own characters.
struct LineDrawingNames {
  std::string_view names;
  bool box = false;
};
LineDrawingNames Cp437LineDrawing(std::uint8_t code);

// A printable ASCII character that stands for a code page 437 character: itself
// when it is ASCII, '#' for blocks, '+', '-', '=', '|' for box characters, a close
// letter or sign for the rest.
char Cp437AsciiStandIn(std::uint8_t code);

}  // namespace pavok

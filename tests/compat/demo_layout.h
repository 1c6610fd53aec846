// SPDX-License-Identifier: MIT
// What the compat checks need of pavokdem's screens beyond its texts and their
// places (support/demo_texts.h, the tests' one statement of them): the rectangle
// the mouse is kept in on the menu, and the menu's line-drawing cells with the part
// each one draws.
#pragma once

#include <string_view>
#include <vector>

#include "support/demo_texts.h"

namespace pavok::compat {

// The rectangle the mouse is confined to on the menu: the nine boxes.
constexpr int kMouseTop = demo_texts::BoxAt(1).top;
constexpr int kMouseLeft = demo_texts::BoxAt(1).left;
constexpr int kMouseBottom = demo_texts::BoxAt(9).top + demo_texts::kBoxHeight - 1;
constexpr int kMouseRight = demo_texts::BoxAt(9).left + demo_texts::kBoxWidth - 1;

// The parts a line-drawing glyph can be.
enum class Shape { TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical, TeeRight, TeeLeft };

// A frame cell of the menu and the code page 437 glyph it shows.
struct FrameCell {
  int row;
  int col;
  Shape shape;
  std::string_view glyph;  // UTF-8
};

// Every line-drawing cell of the menu: the double frame with its two cross rules,
// and the single borders of the nine boxes.
std::vector<FrameCell> MenuFrameCells();

}  // namespace pavok::compat

// SPDX-License-Identifier: MIT
#include "compat/cell_geometry.h"

#include <charconv>

#include "compat/replayed_screen.h"

namespace pavok::compat {

// Reads a window's place from text and lays a grid of whole cells in it. The parser turns down a
// window with less than one pixel per cell, so the sizes CellGeometry divides out are at least 1.
std::optional<PixelBox> ParsePixelBox(std::string_view text) {
  int values[4];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc()) return std::nullopt;
    at = next;
    if (i < 3) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
  }
  if (at != end || values[2] < ReplayedScreen::kCols || values[3] < ReplayedScreen::kRows) return std::nullopt;
  return PixelBox{values[0], values[1], values[2], values[3]};
}

// Integer division leaves a rest: 724 pixels over 80 columns make cells of 9, with 4 left and a
// border of 2. The corner is worked out from the cell sizes, so those members must stay declared
// first.
CellGeometry::CellGeometry(PixelBox window)
    : cell_width_(window.width / ReplayedScreen::kCols),
      cell_height_(window.height / ReplayedScreen::kRows),
      left_(window.x + (window.width - cell_width_ * ReplayedScreen::kCols) / 2),
      top_(window.y + (window.height - cell_height_ * ReplayedScreen::kRows) / 2) {}

PixelBox CellGeometry::Cell(int row, int col) const {
  return {left_ + (col - 1) * cell_width_, top_ + (row - 1) * cell_height_, cell_width_, cell_height_};
}

int CellGeometry::CentreX(int col) const { return left_ + (col - 1) * cell_width_ + cell_width_ / 2; }

int CellGeometry::CentreY(int row) const { return top_ + (row - 1) * cell_height_ + cell_height_ / 2; }

}  // namespace pavok::compat

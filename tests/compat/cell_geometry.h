// SPDX-License-Identifier: MIT
// Where the cells of an 80x25 terminal lie in its window, in screen pixels.
//
// The window is the terminal's top-level window with the text area centred in it:
// what is left over after 80 whole cells across and 25 down is an even border.
#pragma once

#include <optional>
#include <string_view>

namespace pavok::compat {

struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// "x,y,width,height" as the harness writes a window's place.
std::optional<PixelBox> ParsePixelBox(std::string_view text);

class CellGeometry {
 public:
  explicit CellGeometry(PixelBox window);
  // Rows and columns from 1.
  PixelBox Cell(int row, int col) const;
  int CentreX(int col) const;
  int CentreY(int row) const;

 private:
  int cell_width_;
  int cell_height_;
  int left_;
  int top_;
};

}  // namespace pavok::compat

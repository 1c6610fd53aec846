// SPDX-License-Identifier: MIT
#include "compat/demo_layout.h"

namespace pavok::compat {
namespace {

void Rule(std::vector<FrameCell>& out, int row, FrameCell left, FrameCell right, std::string_view line) {
  left.row = right.row = row;
  out.push_back(left);
  for (int c = 2; c <= 79; ++c) out.push_back({row, c, Shape::Horizontal, line});
  out.push_back(right);
}

}  // namespace

std::vector<FrameCell> MenuFrameCells() {
  std::vector<FrameCell> out;
  Rule(out, 1, {0, 1, Shape::TopLeft, "╔"}, {0, 80, Shape::TopRight, "╗"}, "═");
  Rule(out, 3, {0, 1, Shape::TeeRight, "╠"}, {0, 80, Shape::TeeLeft, "╣"}, "═");
  Rule(out, 21, {0, 1, Shape::TeeRight, "╠"}, {0, 80, Shape::TeeLeft, "╣"}, "═");
  Rule(out, 24, {0, 1, Shape::BottomLeft, "╚"}, {0, 80, Shape::BottomRight, "╝"}, "═");
  for (int row : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23}) {
    out.push_back({row, 1, Shape::Vertical, "║"});
    out.push_back({row, 80, Shape::Vertical, "║"});
  }
  for (int n = 1; n <= 9; ++n) {
    BoxPlace b = BoxAt(n);
    int right = b.left + kBoxWidth - 1;
    int bottom = b.top + kBoxHeight - 1;
    out.push_back({b.top, b.left, Shape::TopLeft, "┌"});
    out.push_back({b.top, right, Shape::TopRight, "┐"});
    out.push_back({bottom, b.left, Shape::BottomLeft, "└"});
    out.push_back({bottom, right, Shape::BottomRight, "┘"});
    for (int c = b.left + 1; c < right; ++c) {
      out.push_back({b.top, c, Shape::Horizontal, "─"});
      out.push_back({bottom, c, Shape::Horizontal, "─"});
    }
    for (int r = b.top + 1; r < bottom; ++r) {
      out.push_back({r, b.left, Shape::Vertical, "│"});
      out.push_back({r, right, Shape::Vertical, "│"});
    }
  }
  return out;
}

}  // namespace pavok::compat

// SPDX-License-Identifier: MIT
#include "platform/runtime/pixel_reports.h"

#include <algorithm>

#include "platform/mouse/driver_functions.h"
#include "platform/terminal/sequences.h"

namespace pavok {
namespace {

// DECRPM's values: the mode is known and set, or known and reset.
bool IsSet(int value) { return value == 1 || value == 3; }
bool IsReset(int value) { return value == 2 || value == 4; }

// A cell's pixels are counted from 1, as the cells are; the place in the cell in
// the driver's 8 virtual pixels a cell.
void ToCell(int pixel, int size, int& cell, int& sub) {
  const int from_zero = std::max(pixel - 1, 0);
  cell = from_zero / size + 1;
  sub = (from_zero % size) * kPixelsPerCell / size;
}

}  // namespace

PixelReports::Action PixelReports::OnReply(const TerminalReply& reply, int entry, CellPixels window) {
  if (reply.kind == TerminalReply::Kind::kCellSize) {
    width_ = reply.width;
    height_ = reply.height;
    from_window_ = false;
    return Action::kNothing;
  }
  if (reply.mode != static_cast<int>(seq::Mode::kMouseSgrPixels)) return Action::kNothing;
  if (width_ == 0 && window.width > 0 && window.height > 0) {
    width_ = window.width;
    height_ = window.height;
    from_window_ = true;
  }
  if (IsSet(reply.value)) {
    on_entry_ = entry;
    return Action::kNothing;
  }
  // Known but off: worth asking for only where a pixel can be placed in a cell.
  if (IsReset(reply.value) && width_ > 0 && height_ > 0) return Action::kAskForPixels;
  return Action::kNothing;
}

bool PixelReports::OnResize(CellPixels window) {
  if (!from_window_) return width_ > 0;
  if (window.width > 0 && window.height > 0) {
    width_ = window.width;
    height_ = window.height;
  }
  return false;
}

MouseReport PixelReports::ToCells(const MouseReport& report, int entry) const {
  if (!On(entry)) return report;
  MouseReport cells = report;
  ToCell(report.col, width_, cells.col, cells.sub_x);
  ToCell(report.row, height_, cells.row, cells.sub_y);
  return cells;
}

}  // namespace pavok

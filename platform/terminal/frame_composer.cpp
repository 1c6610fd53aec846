// SPDX-License-Identifier: MIT
#include "platform/terminal/frame_composer.h"

#include <cstring>

namespace pavok {
namespace {

// The row a software pointer changes, 0 for none.
int PointerRow(const CursorOverlay& overlay, int rows) {
  if (!overlay.visible || overlay.hardware || overlay.row < 1 || overlay.row > rows) return 0;
  return overlay.row;
}

}  // namespace

const Frame& FrameComposer::Compose(const VideoMemory& memory, const CursorOverlay& overlay, ChangedRows& rows,
                                    bool& whole) {
  const int count = memory.Rows();
  // Marks and cells of another size can't be compared row by row, so everything is copied.
  whole = !composed_ || memory.Size() != frame_.cells.Size();
  rows.fill(false);
  if (whole) {
    frame_.cells = memory;
    for (int row = 1; row <= count; ++row) {
      rows[row] = true;
      marks_[row] = memory.RowMark(row);
    }
  } else {
    for (int row = 1; row <= count; ++row) rows[row] = memory.RowMark(row) != marks_[row];
    // The pointer is drawn into frame_ itself, so its old row is copied again to erase it and its
    // present row to redraw it over fresh cells: a move from row 5 to 7 marks both. No pointer
    // gives index 0, which is no screen row and is cleared next.
    rows[PointerRow(overlay_, count)] = rows[PointerRow(overlay, count)] = true;
    rows[0] = false;
    const auto row_bytes = static_cast<std::size_t>(memory.Cols()) * sizeof(Cell);
    for (int row = 1; row <= count; ++row) {
      if (!rows[row]) continue;
      std::memcpy(&frame_.cells.at(row, 1), &memory.at(row, 1), row_bytes);
      marks_[row] = memory.RowMark(row);
    }
  }
  // After the copying, which would otherwise overwrite the pointer.
  ApplyCursorOverlay(frame_.cells, overlay);
  frame_.text_cursor = overlay.visible && overlay.hardware;
  if (frame_.text_cursor) {
    frame_.cursor_row = overlay.row;
    frame_.cursor_col = overlay.col;
    frame_.cursor_block = overlay.block;
  }
  // Kept so the next call knows which row to restore.
  overlay_ = overlay;
  composed_ = true;
  return frame_;
}

}  // namespace pavok

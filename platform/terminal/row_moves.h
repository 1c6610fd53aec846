// SPDX-License-Identifier: MIT
// Rows that moved up or down as a block between what the terminal shows and the
// next frame (a log's window moving on, the console's own scroll), found where
// scrolling them on the terminal costs less than drawing them again.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/console/video_memory.h"

namespace pavok {

// Rows top to bottom (from 1) move up by `shift` rows, or down for a negative one;
// the rows that come in at the other end are blank.
struct RowMove {
  int top = 1;
  int bottom = 1;
  int shift = 0;
  friend bool operator==(const RowMove&, const RowMove&) = default;
};

// The move that saves the most, counting a cell drawn as a byte and a row drawn as
// a move to it: after it, less of `next` differs from what the terminal shows by
// more than `cost` (the bytes of the move). nullopt when none saves anything. Both are of one size.
// `changed[r]` says whether row r differs; only moves that bring a changed row
// where it is shown are looked at.
using ChangedRows = std::array<bool, kMaxScreenRows + 1>;
std::optional<RowMove> FindRowMove(const VideoMemory& shown, const VideoMemory& next, const ChangedRows& changed,
                                   Cell blank, const std::function<int(const RowMove&)>& cost);

// Moves the rows of `cells` as the terminal does, the rows that come in as `blank`.
void ApplyRowMove(VideoMemory& cells, const RowMove& move, Cell blank);

}  // namespace pavok

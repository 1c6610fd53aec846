// SPDX-License-Identifier: MIT
#include "platform/terminal/row_moves.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pavok {
namespace {

using Sums = std::array<int, kMaxScreenRows + 1>;  // [r]: the sum over rows 1 to r

// What a move to a row costs, about.
constexpr int kMoveCost = 5;

bool SameRow(const VideoMemory& a, int row_a, const VideoMemory& b, int row_b) {
  return std::memcmp(&a.at(row_a, 1), &b.at(row_b, 1), static_cast<std::size_t>(a.Cols()) * sizeof(Cell)) == 0;
}

// A row's cells eight bytes at a time (a row is 80 or 160 bytes).
std::uint64_t RowHash(const VideoMemory& cells, int row) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&cells.at(row, 1));
  const std::size_t size = static_cast<std::size_t>(cells.Cols()) * sizeof(Cell);
  // Each word mixed on its own and by its place, so the multiplications need not
  // wait for each other; equal hashes are checked cell by cell anyway.
  std::uint64_t hash = 0;
  for (std::size_t at = 0; at < size; at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + at, sizeof word);
    hash += (word ^ (word >> 29)) * (0x9e3779b97f4a7c15u + 2 * at);
  }
  return hash ^ (hash >> 32);
}

int Sum(const Sums& sums, int first, int last) { return first > last ? 0 : sums[last] - sums[first - 1]; }

}  // namespace

std::optional<RowMove> FindRowMove(const VideoMemory& shown, const VideoMemory& next, const ChangedRows& changed,
                                   Cell blank, const std::function<int(const RowMove&)>& cost) {
  const int rows = next.Rows();
  const int cols = next.Cols();
  // Rows compared by hash first; a row that did not change is what is shown.
  std::array<std::uint64_t, kMaxScreenRows + 1> shown_hash{};
  std::array<std::uint64_t, kMaxScreenRows + 1> next_hash{};
  for (int row = 1; row <= rows; ++row) shown_hash[row] = RowHash(shown, row);
  for (int row = 1; row <= rows; ++row) next_hash[row] = changed[row] ? RowHash(next, row) : shown_hash[row];
  // The moves worth a look: a changed row is shown that far away. [shift][0] up,
  // [shift][1] down.
  std::array<std::array<bool, 2>, kMaxScreenRows> candidate{};
  bool any_candidate = false;
  for (int row = 1; row <= rows; ++row) {
    if (!changed[row]) continue;
    for (int from = 1; from <= rows; ++from) {
      if (from == row || next_hash[row] != shown_hash[from]) continue;
      candidate[static_cast<std::size_t>(std::abs(from - row))][from > row ? 0 : 1] = true;
      any_candidate = true;
    }
  }
  if (!any_candidate) return std::nullopt;
  // Figures of the rows, taken when the first run of moved rows is found: what
  // drawing a row costs, about, as the span from its first to its last cell that
  // differs from what is shown (or, once blanked by the move, that is not blank).
  Sums differ{};
  Sums filled{};
  bool counted = false;
  const auto count = [&] {
    for (int row = 1; row <= rows; ++row) {
      const Cell* want = &next.at(row, 1);
      const Cell* have = &shown.at(row, 1);
      int d = 0;
      if (changed[row]) {
        int first = 0;
        while (first < cols && want[first] == have[first]) ++first;
        int last = cols - 1;
        while (last > first && want[last] == have[last]) --last;
        d = first < cols ? last - first + 1 + kMoveCost : 0;
      }
      int end = cols;
      while (end > 0 && want[end - 1] == blank) --end;
      differ[row] = differ[row - 1] + d;
      filled[row] = filled[row - 1] + (end > 0 ? end + kMoveCost : 0);
    }
    counted = true;
  };

  std::optional<RowMove> best;
  int best_saving = 0;
  const auto consider = [&](const RowMove& move, int first_in, int last_in) {
    if (!counted) count();
    const int saving = Sum(differ, move.top, move.bottom) - Sum(filled, first_in, last_in) - cost(move);
    if (saving > best_saving) {
      best_saving = saving;
      best = move;
    }
  };
  for (int shift = 1; shift < rows; ++shift) {
    for (const int direction : {1, -1}) {
      if (!candidate[static_cast<std::size_t>(shift)][direction > 0 ? 0 : 1]) continue;
      // Runs of rows of `next` that the terminal shows `shift` rows below (a move up)
      // or above (down), with a row among them that changed.
      const int first = direction > 0 ? 1 : 1 + shift;
      const int last = direction > 0 ? rows - shift : rows;
      int run = 0;  // first row of the current run, 0: none
      bool any_changed = false;
      for (int row = first; row <= last + 1; ++row) {
        const int from = row + direction * shift;
        const bool match = row <= last && next_hash[row] == shown_hash[from] && SameRow(next, row, shown, from);
        if (match) {
          if (run == 0) run = row;
          any_changed = any_changed || changed[row];
          continue;
        }
        if (run != 0 && any_changed) {
          if (direction > 0) {
            consider(RowMove{run, row - 1 + shift, shift}, row, row - 1 + shift);
          } else {
            consider(RowMove{run - shift, row - 1, -shift}, run - shift, run - 1);
          }
        }
        run = 0;
        any_changed = false;
      }
    }
  }
  return best;
}

void ApplyRowMove(VideoMemory& cells, const RowMove& move, Cell blank) {
  const int cols = cells.Cols();
  const auto row_bytes = static_cast<std::size_t>(cols) * sizeof(Cell);
  const auto blank_row = [&](int row) {
    for (int col = 1; col <= cols; ++col) cells.at(row, col) = blank;
  };
  if (move.shift > 0) {
    for (int row = move.top; row + move.shift <= move.bottom; ++row)
      std::memcpy(&cells.at(row, 1), &cells.at(row + move.shift, 1), row_bytes);
    for (int row = std::max(move.top, move.bottom - move.shift + 1); row <= move.bottom; ++row) blank_row(row);
  } else {
    const int shift = -move.shift;
    for (int row = move.bottom; row - shift >= move.top; --row)
      std::memcpy(&cells.at(row, 1), &cells.at(row - shift, 1), row_bytes);
    for (int row = move.top; row <= std::min(move.bottom, move.top + shift - 1); ++row) blank_row(row);
  }
}

}  // namespace pavok

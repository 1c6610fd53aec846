// SPDX-License-Identifier: MIT
// The text screen as the console writes it: one code page 437 character and one
// attribute byte per cell, in one of the PC's text modes (80x25 unless the program
// sets another).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pavok {

// The default mode's size, 80x25.
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

// A text mode's size in cells: 80x25 (the default), 80x43 (EGA), 80x50 (VGA), 40x25.
struct ScreenSize {
  int rows = kScreenRows;
  int cols = kScreenCols;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};
inline constexpr ScreenSize kDefaultScreen{};
inline constexpr int kMaxScreenRows = 50;
inline constexpr int kMaxScreenCols = 80;
inline constexpr int kMaxScreenCells = kMaxScreenRows * kMaxScreenCols;

// One of the PC's text modes, which the console can show.
inline constexpr bool IsTextMode(ScreenSize size) {
  return (size.cols == 80 && (size.rows == 25 || size.rows == 43 || size.rows == 50)) ||
         (size.cols == 40 && size.rows == 25);
}

// Attribute byte: foreground in bits 0-3 (bit 3 bright), background in bits 4-6,
// blink in bit 7. As on the PC, a foreground of 16 to 31 blinks and the background
// has eight colours: 8 to 15 are 0 to 7 again.
inline constexpr std::uint8_t Attribute(int fg, int bg) {
  const int blink = (fg & 0x10) != 0 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((bg & 0x07) << 4) | (fg & 0x0F));
}
inline constexpr std::uint8_t kNormalAttribute = Attribute(7, 0);

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = kNormalAttribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The cells of one text mode; room for the largest, so a mode change never
// allocates. The cells beyond the mode's stay blank.
class VideoMemory {
 public:
  VideoMemory() = default;
  // Blank, in the mode's size; `size` must be a text mode.
  explicit VideoMemory(ScreenSize size) : size_(size) {}

  ScreenSize Size() const { return size_; }
  int Rows() const { return size_.rows; }
  int Cols() const { return size_.cols; }

  // Rows and columns are numbered from 1.
  Cell& at(int row, int col) { return cells_[Index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[Index(row, col)]; }

  // The row's characters as code page 437 bytes.
  std::string RowText(int row) const {
    std::string text(static_cast<std::size_t>(size_.cols), ' ');
    for (int col = 1; col <= size_.cols; ++col) text[col - 1] = static_cast<char>(at(row, col).ch);
    return text;
  }

  // Every cell of the mode.
  void Fill(Cell cell) { std::fill_n(cells_.begin(), size_.rows * size_.cols, cell); }

  // A mark of the last write into a row, for those who redraw only the rows that
  // changed: whoever writes a row marks it with a number never used before (the
  // console with its count of changes). Not part of what the memory holds.
  void MarkRow(int row, std::uint64_t mark) { marks_[static_cast<std::size_t>(row - 1)] = mark; }
  std::uint64_t RowMark(int row) const { return marks_[static_cast<std::size_t>(row - 1)]; }

  // The same size and cells.
  friend bool operator==(const VideoMemory& a, const VideoMemory& b) {
    return a.size_ == b.size_ && a.cells_ == b.cells_;
  }

 private:
  int Index(int row, int col) const { return (row - 1) * size_.cols + (col - 1); }
  ScreenSize size_;
  std::array<Cell, kMaxScreenCells> cells_{};
  std::array<std::uint64_t, kMaxScreenRows> marks_{};
};

}  // namespace pavok

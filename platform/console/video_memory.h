// SPDX-License-Identifier: MIT
// The 80x25 text screen as the console writes it: one code page 437 character and
// one attribute byte per cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pavok {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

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

class VideoMemory {
 public:
  // Rows and columns are numbered from 1.
  Cell& at(int row, int col) { return cells_[Index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[Index(row, col)]; }

  // The row's 80 characters as code page 437 bytes.
  std::string RowText(int row) const {
    std::string text(kScreenCols, ' ');
    for (int col = 1; col <= kScreenCols; ++col) text[col - 1] = static_cast<char>(at(row, col).ch);
    return text;
  }

  void Fill(Cell cell) { cells_.fill(cell); }

  friend bool operator==(const VideoMemory&, const VideoMemory&) = default;

 private:
  static constexpr int Index(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }
  std::array<Cell, kScreenRows * kScreenCols> cells_{};
};

}  // namespace pavok

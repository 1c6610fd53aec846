// SPDX-License-Identifier: MIT
// A terminal that understands exactly what the renderer may send, for the renderer's
// tests: CUP, CUF, CUB, CR, BS, SGR (colours, defaults, reverse, blink), ED 2, EL,
// a scroll region (DECSTBM) with LF and IND at its bottom and RI at its top, IL and
// DL, cursor show/hide and shape, text in its character set, and the line-drawing
// shifts of its kind. Anything else is an error: another sequence, a control byte
// (C0, DEL, C1 in an 8-bit set), a move off the terminal (80x25 unless told), a
// character written, a line fed or erased while it waits to wrap after its last
// column, a relative move from an unknown column (where IL and DL leave it), an
// erase or a scroll in reverse or blink, a region of less than two rows, a line
// inserted or deleted outside the region.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/renderer.h"

namespace pavok::testing {

struct TinyKind {
  bool bce = true;  // an erase paints the pen's background, else the default one
  enum class Text { kUtf8, kLatin1, kAscii } text = Text::kUtf8;
  // How the VT100 line-drawing set is reached: not at all; ESC ( 0 and ESC ( B;
  // ESC ) 0 with SO and SI (ESC ( B too); SGR 11 and 10.
  enum class Shifts { kNone, kDesignate, kLockingShift, kSgr } shifts = Shifts::kNone;
};

class TinyTerminal {
 public:
  // Colours are PC numbers, -1 the terminal's default.
  struct Pen {
    int fg = -1;
    int bg = -1;
    bool reverse = false;
    bool blink = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  struct Cell {
    char32_t cp = U'#';  // whatever was there before
    Pen pen{5, 2};
  };

  explicit TinyTerminal(TinyKind kind = {}, int rows = 25, int cols = 80);

  // Empty when all went well, else what went wrong.
  std::string Feed(const std::string& bytes);

  const Cell& at(int row, int col) const { return cells_[Index(row, col)]; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  const TinyKind& kind() const { return kind_; }
  bool cursor_visible = true;
  int cursor_shape = 0;
  int row() const { return row_; }
  int col() const { return col_; }
  bool line_drawing() const;  // text now goes through the line-drawing set
  const Pen& pen() const { return pen_; }
  // The scroll region is the whole terminal.
  bool whole_screen_scrolls() const { return top_ == 1 && bottom_ == rows_; }

 private:
  std::string Escape(const std::string& s, std::size_t& i);
  std::string Csi(const std::string& s, std::size_t& i);
  std::string Sgr(const std::vector<int>& params);
  std::string Text(const std::string& s, std::size_t& i);
  std::string LineFeed();
  std::string ReverseIndex();
  std::string ScrollRegion(const std::vector<int>& params);
  std::string LineChange(int n, bool insert);
  std::string EraseLine(const std::vector<int>& params);
  // Rows first to last move by n (up when n > 0); those that come in are erased.
  void Scroll(int first, int last, int n);
  Pen ErasePen() const { return kind_.bce ? Pen{pen_.fg, pen_.bg} : Pen{}; }
  std::size_t Index(int row, int col) const { return static_cast<std::size_t>((row - 1) * cols_ + (col - 1)); }

  TinyKind kind_;
  int rows_;
  int cols_;
  std::vector<Cell> cells_;
  int row_ = 13;  // wherever the terminal's cursor was
  int col_ = 40;
  bool pending_ = false;
  Pen pen_;
  int top_ = 1;  // the scroll region
  int bottom_;
  // The line-drawing state, left set as some other program could have left it.
  bool g0_drawing_ = true;
  bool g1_drawing_ = false;
  bool shifted_ = true;  // SO: G1 in use
  bool sgr_drawing_ = true;
};

// The pen a cell's attribute must show with under the colour mode.
TinyTerminal::Pen ExpectedPen(std::uint8_t attr, ColourMode mode);

// Does `shown` stand for code page 437 `code` on this kind of terminal? In UTF-8
// only the character itself does. In an 8-bit set: the character where the set
// has it; for a box character its single-line form where the terminal has line
// drawing, else an ASCII character; for others an ASCII character or a line-drawing
// glyph.
bool StandsFor(char32_t shown, std::uint8_t code, const TinyKind& kind);
// A code page 437 line or corner, single or double.
bool IsBoxCharacter(std::uint8_t code);

// Empty when the terminal shows the frame (at its top left, in the frame's size),
// else the first difference.
std::string Difference(const TinyTerminal& term, const Frame& frame, ColourMode mode = ColourMode::kTerminal);

// Escape bytes made readable in failure messages.
std::string Visible(const std::string& bytes);

}  // namespace pavok::testing

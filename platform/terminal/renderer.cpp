// SPDX-License-Identifier: MIT
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/row_moves.h"
#include "platform/terminal/scroll_sequences.h"
#include "platform/terminal/sequences.h"

namespace pavok {
namespace {

// A move of the terminal's every row needs no region: index at the last row and
// reverse index at the first scroll the whole screen. `terminal_rows` 0: not known.
bool MovesTheWholeTerminal(const RowMove& move, int terminal_rows) {
  return terminal_rows > 0 && move.top == 1 && move.bottom == terminal_rows;
}

// The bytes that move rows on the terminal: in a scroll region, by index at its
// bottom or reverse index at its top (the region is reset once the frame's cells
// are drawn; a move of the whole terminal sets none); else by deleting the rows
// where they leave and inserting as many where they come in, so that the rows below
// the region end where they were.
template <typename Out>
void AppendRowMove(Out& out, const RowEditing& rows, const RowMove& move, int terminal_rows) {
  const int n = std::abs(move.shift);
  const bool up = move.shift > 0;
  if (rows.region) {
    if (!MovesTheWholeTerminal(move, terminal_rows)) seq::AppendScrollRegion(out, move.top, move.bottom);
    seq::AppendCursorMove(out, up ? move.bottom : move.top, 1);
    const std::string& step = up ? rows.index : rows.reverse_index;
    for (int i = 0; i < n; ++i)
      for (const char c : step) out.push_back(c);
    return;
  }
  const auto change = [&out, &rows, n](bool insert) {
    for (int i = 0; i < (rows.by_count ? 1 : n); ++i) seq::AppendLineChange(out, rows.by_count ? n : 1, insert);
  };
  seq::AppendCursorMove(out, up ? move.top : move.bottom - n + 1, 1);
  change(false);
  seq::AppendCursorMove(out, up ? move.bottom - n + 1 : move.top, 1);
  change(true);
}

int RowMoveCost(const RowEditing& rows, const RowMove& move, int terminal_rows) {
  seq::ByteCounter counter;
  AppendRowMove(counter, rows, move, terminal_rows);
  if (rows.region && !MovesTheWholeTerminal(move, terminal_rows)) seq::AppendScrollRegionReset(counter);
  return counter.size;
}

// The bytes that go to the terminal for one frame, with where its cursor stands,
// which pen it writes with and whether it is in its line-drawing set. After the
// frame's last column the terminal waits to wrap (at 80; in a 40-column mode the
// next cell is not the next row's), so the position counts as unknown until the
// next absolute move.
class Painter {
 public:
  Painter(std::string& out, const RendererOptions& options, const PenTable& pens, int cols, int row, int col, Pen pen)
      : out_(out), options_(options), pens_(pens), cols_(cols), row_(row), col_(col), pen_(pen) {}

  int row() const { return row_; }
  int col() const { return col_; }
  const Pen& pen() const { return pen_; }

  // Moves to the cell by the cheapest means. Unchanged cells of `cells` between the
  // cursor and the target may be written again when that costs less than a move.
  void MoveTo(int row, int col, const VideoMemory& cells) {
    if (row == row_ && col == col_) return;
    int best = CupCost(row, col);
    enum class Way { Cup, Forward, Rewrite, Return, ReturnForward, Backspace, Back } way = Way::Cup;
    const auto consider = [&best, &way](int cost, Way other) {
      if (cost < best) {
        best = cost;
        way = other;
      }
    };
    if (row == row_) {
      if (col > col_) {
        consider(CufCost(col - col_), Way::Forward);
        if (RewriteCost(row, col, cells) <= best) way = Way::Rewrite;
      } else {
        consider(col == 1 ? 1 : 1 + CufCost(col - 1), col == 1 ? Way::Return : Way::ReturnForward);
        consider(col_ - col, Way::Backspace);  // one byte per column
        consider(CufCost(col_ - col), Way::Back);
      }
    }
    switch (way) {
      case Way::Cup: Cup(row, col); break;
      case Way::Forward: Cuf(col - col_); break;
      case Way::Rewrite:
        while (col_ < col) Put(cells.at(row_, col_));
        break;
      case Way::Return: out_ += '\r'; break;
      case Way::ReturnForward:
        out_ += '\r';
        Cuf(col - 1);
        break;
      case Way::Backspace: out_.append(static_cast<std::size_t>(col_ - col), '\b'); break;
      case Way::Back: seq::AppendColumnMove(out_, col_ - col, false); break;
    }
    row_ = row;
    col_ = col;
  }

  // Writes a cell at the cursor; the cursor must be known.
  void Put(const Cell& cell) {
    const Glyph& glyph = options_.glyphs[cell.ch];
    SetPen(pens_[cell.attr]);
    SetSet(glyph.set);
    if (glyph.size == 1) {
      out_.push_back(glyph.bytes[0]);
    } else {
      out_.append(glyph.bytes.data(), glyph.size);
    }
    if (col_ == cols_) {
      row_ = col_ = 0;
    } else {
      ++col_;
    }
  }

  // The pen of an attribute, for an erase.
  void UsePen(std::uint8_t attr) { SetPen(pens_[attr]); }

  // Erases from the cursor to the end of its row in the pen.
  void EraseLine() { seq::AppendEraseLine(out_); }

  // Moves rows; the rows that come in are erased in the pen.
  void MoveRows(const RowMove& move, int terminal_rows) {
    AppendRowMove(out_, options_.rows, move, terminal_rows);
    if (options_.rows.region) {
      region_ = region_ || !MovesTheWholeTerminal(move, terminal_rows);
      row_ = move.shift > 0 ? move.bottom : move.top;
      col_ = 1;
    } else {
      row_ = col_ = 0;  // terminals differ on where a line change leaves the cursor's column
    }
  }

  // The character set and the scroll region of the terminal between frames. A reset
  // region sends the cursor home, which is not relied on.
  void Rest() {
    SetSet(Glyph::Set::kText);
    if (region_) {
      seq::AppendScrollRegionReset(out_);
      region_ = false;
      row_ = col_ = 0;
    }
  }

 private:
  void SetPen(const Pen& pen) {
    if (pen == pen_) return;
    if (AppendPenChange(out_, pen_, pen) && options_.glyphs.LineDrawingInPen()) line_drawing_ = false;
    pen_ = pen;
  }

  void SetSet(Glyph::Set set) {
    if (set == Glyph::Set::kEither) return;
    const bool line_drawing = set == Glyph::Set::kLineDrawing;
    if (line_drawing == line_drawing_) return;
    out_ += line_drawing ? options_.glyphs.EnterLineDrawing() : options_.glyphs.LeaveLineDrawing();
    line_drawing_ = line_drawing;
  }

  static int CupCost(int row, int col) { return seq::CursorMoveCost(row, col); }
  static int CufCost(int n) { return seq::ColumnMoveCost(n); }  // also for a move back

  // Rewriting is only worth it in the current pen and character set; INT_MAX when
  // not possible.
  int RewriteCost(int row, int col, const VideoMemory& cells) const {
    int cost = 0;
    for (int c = col_; c < col; ++c) {
      const Cell& cell = cells.at(row, c);
      const Glyph& glyph = options_.glyphs[cell.ch];
      if (pens_[cell.attr] != pen_) return INT_MAX;
      if (glyph.set != Glyph::Set::kEither && (glyph.set == Glyph::Set::kLineDrawing) != line_drawing_) return INT_MAX;
      cost += glyph.size;
    }
    return cost;
  }

  void Cup(int row, int col) { seq::AppendCursorMove(out_, row, col); }
  void Cuf(int n) { seq::AppendColumnMove(out_, n, true); }

  std::string& out_;
  const RendererOptions& options_;
  const PenTable& pens_;
  int cols_;
  int row_;  // 0: unknown
  int col_;
  Pen pen_;
  bool line_drawing_ = false;
  bool region_ = false;  // a scroll region is set
};

// The bytes of writing the cells from `col` to the row's end that differ from what
// is shown, counting a cell as a byte and a gap between them as a move.
int TailWriteCost(const Cell* want, const Cell* have, const std::bitset<kMaxScreenCols>& stale, bool any_stale, int col,
                  int cols) {
  int cost = 0;
  bool gap = false;
  for (int c = col; c <= cols; ++c) {
    const bool differs = !(want[c - 1] == have[c - 1]) || (any_stale && stale[static_cast<std::size_t>(c - 1)]);
    if (differs) {
      cost += gap ? 4 : 1;
      gap = false;
    } else {
      gap = cost > 0;
    }
  }
  return cost;
}

}  // namespace

Frame ComposeFrame(const VideoMemory& memory, const CursorOverlay& overlay) {
  Frame frame;
  frame.cells = memory;
  ApplyCursorOverlay(frame.cells, overlay);
  if (overlay.visible && overlay.hardware) {
    frame.text_cursor = true;
    frame.cursor_row = overlay.row;
    frame.cursor_col = overlay.col;
    frame.cursor_block = overlay.block;
  }
  return frame;
}

Renderer::Renderer(RendererOptions options) : options_(std::move(options)), pens_(options_.colours) {
  erase_paints_normal_ = options_.colours == ColourMode::kTerminal || options_.bce;
}

// Hides the cursor, puts the terminal in its normal character set and whole-screen
// scrolling, and clears it: in the terminal's default colours, or in the PC's black
// where every pair is explicit and an erase paints the pen's background.
void Renderer::FullRedraw(ScreenSize size, std::string& out) {
  seq::AppendMode(out, seq::Mode::kCursorVisible, false);
  out += options_.glyphs.EnableLineDrawing();
  out += options_.glyphs.LeaveLineDrawing();
  if (options_.rows.region) seq::AppendScrollRegionReset(out);
  const bool pc = options_.colours == ColourMode::kPc;
  if (pc && options_.bce) {
    const Pen normal = pens_[kNormalAttribute];
    seq::AppendSgr(out, {seq::kSgrReset, normal.fg, normal.bg});
    pen_ = normal;
  } else {
    seq::AppendSgrReset(out);
    pen_ = Pen{};
  }
  seq::AppendClearScreen(out);
  shown_ = Frame{};
  shown_.cells = VideoMemory(size);
  shown_.cells.Fill(blank_);
  shown_.cursor_row = 1;
  shown_.cursor_col = 1;
  for (auto& row : stale_) {
    if (erase_paints_normal_) {
      row.reset();
    } else {
      row.set();
    }
  }
}

bool Renderer::AllBlank(const VideoMemory& cells) const {
  for (int row = 1; row <= cells.Rows(); ++row)
    for (int col = 1; col <= cells.Cols(); ++col)
      if (!(cells.at(row, col) == blank_)) return false;
  return true;
}

// Only a frame whose every row was written can have become blank (a clear), so the
// cells are looked at only then.
bool Renderer::BecomesBlank(const Frame& next, const ChangedRows* rows) const {
  if (!valid_ || !erase_paints_normal_ || next.cells.Size() != shown_.cells.Size()) return false;
  if (rows != nullptr) {
    for (int row = 1; row <= next.cells.Rows(); ++row)
      if (!(*rows)[static_cast<std::size_t>(row)]) return false;
  }
  return AllBlank(next.cells) && !AllBlank(shown_.cells);
}

void Renderer::ResetPen(std::string& out) {
  if (!valid_ || !pen_.Default()) seq::AppendSgrReset(out);
  pen_ = Pen{};
}

// shown_.cells is what the terminal shows; shown_.text_cursor and cursor_block its
// cursor; shown_.cursor_row and cursor_col where its cursor stands, visible or not
// (0: unknown).
void Renderer::Render(const Frame& next, std::string& out, const ChangedRows* rows) {
  const ScreenSize size = next.cells.Size();
  // Another text mode: what the terminal shows is no longer laid out as the frame.
  // A frame that is blank in the normal pair, after one that was not, where the
  // erase paints that pair: the terminal's erase clears it whole, also what a
  // terminal drew that no comparison knows of (a character it could not show).
  if (!valid_ || size != shown_.cells.Size() || BecomesBlank(next, rows)) {
    FullRedraw(size, out);
    valid_ = true;
    rows = nullptr;
  }
  Painter painter(out, options_, pens_, size.cols, shown_.cursor_row, shown_.cursor_col, pen_);
  const auto row_bytes = static_cast<std::size_t>(size.cols) * sizeof(Cell);
  const auto stale_row = [this](int row) -> std::bitset<kMaxScreenCols>& {
    return stale_[static_cast<std::size_t>(row - 1)];
  };

  // Rows compared whole; most frames change a few.
  ChangedRows changed{};
  int changed_rows = 0;
  const auto compare = [&](int row) {
    changed[row] =
        stale_row(row).any() || std::memcmp(&next.cells.at(row, 1), &shown_.cells.at(row, 1), row_bytes) != 0;
    return changed[row];
  };
  for (int row = 1; row <= size.rows; ++row) {
    if (rows == nullptr || (*rows)[static_cast<std::size_t>(row)] || stale_row(row).any()) {
      changed_rows += compare(row) ? 1 : 0;
    }
  }

  if (changed_rows >= 2 && (options_.rows.region || options_.rows.insert_delete)) {
    const int pen_cost = pen_ == pens_[kNormalAttribute] ? 0 : 4;
    const auto move = FindRowMove(shown_.cells, next.cells, changed, blank_, [this, pen_cost](const RowMove& m) {
      return RowMoveCost(options_.rows, m, terminal_rows_) + pen_cost;
    });
    if (move) {
      painter.UsePen(kNormalAttribute);
      painter.MoveRows(*move, terminal_rows_);
      ApplyRowMove(shown_.cells, *move, blank_);
      // The stale cells move with their rows; those that come in are stale unless
      // the erase painted them in the normal pair's colours.
      const int n = std::abs(move->shift);
      if (move->shift > 0) {
        for (int row = move->top; row + n <= move->bottom; ++row) stale_row(row) = stale_row(row + n);
      } else {
        for (int row = move->bottom; row - n >= move->top; --row) stale_row(row) = stale_row(row - n);
      }
      const int first_in = move->shift > 0 ? std::max(move->top, move->bottom - n + 1) : move->top;
      const int last_in = move->shift > 0 ? move->bottom : std::min(move->bottom, move->top + n - 1);
      for (int row = first_in; row <= last_in; ++row) {
        if (erase_paints_normal_) {
          stale_row(row).reset();
        } else {
          stale_row(row).set();
        }
      }
      for (int row = move->top; row <= move->bottom; ++row) compare(row);
    }
  }

  const bool erase_line = options_.rows.erase_line && erase_paints_normal_;
  for (int row = 1; row <= size.rows; ++row) {
    if (!changed[row]) continue;
    const Cell* want = &next.cells.at(row, 1);
    Cell* have = &shown_.cells.at(row, 1);
    std::bitset<kMaxScreenCols>& stale = stale_row(row);
    const bool any_stale = stale.any();
    // Where the row's blank end starts, in cells an erase leaves.
    int tail = size.cols + 1;
    if (erase_line) {
      while (tail > 1 && want[tail - 2] == blank_) --tail;
    }
    for (int col = 1; col <= size.cols; ++col) {
      const auto index = static_cast<std::size_t>(col - 1);
      const Cell& cell = want[index];
      if (cell == have[index] && !(any_stale && stale[index])) continue;
      if (col >= tail && TailWriteCost(want, have, stale, any_stale, col, size.cols) > 3) {
        painter.MoveTo(row, col, next.cells);
        painter.UsePen(kNormalAttribute);
        painter.EraseLine();
        std::fill(have + index, have + size.cols, blank_);
        for (std::size_t c = index; c < static_cast<std::size_t>(size.cols); ++c) stale.reset(c);
        break;
      }
      painter.MoveTo(row, col, next.cells);
      painter.Put(cell);
      have[index] = cell;
      if (any_stale) stale.reset(index);
    }
  }
  painter.Rest();

  if (next.text_cursor) {
    const int row = std::clamp(next.cursor_row, 1, size.rows);
    const int col = std::clamp(next.cursor_col, 1, size.cols);
    painter.MoveTo(row, col, next.cells);
    if (!shown_.text_cursor || shown_.cursor_block != next.cursor_block) {
      seq::AppendCursorShape(out, next.cursor_block ? seq::CursorShape::kBlock : seq::CursorShape::kUnderline);
    }
    if (!shown_.text_cursor) seq::AppendMode(out, seq::Mode::kCursorVisible, true);
    shown_.cursor_block = next.cursor_block;
  } else if (shown_.text_cursor) {
    seq::AppendMode(out, seq::Mode::kCursorVisible, false);
  }
  shown_.text_cursor = next.text_cursor;
  shown_.cursor_row = painter.row();
  shown_.cursor_col = painter.col();
  pen_ = painter.pen();
}

}  // namespace pavok

// SPDX-License-Identifier: MIT
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <string>

#include "platform/terminal/sequences.h"

namespace pavok {
namespace {

// PC colour n is ANSI colour kAnsiColour[n].
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t kReverseAttribute = Attribute(0, 7);

// The terminal's pen as SGR sets it: colours as their SGR numbers (39 and 49 the
// terminal's defaults), reverse video and blink.
// Four bytes, so that it travels in one register.
struct Pen {
  std::uint8_t fg = seq::kSgrDefaultForeground;
  std::uint8_t bg = seq::kSgrDefaultBackground;
  bool reverse = false;
  bool blink = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

Pen PenFor(std::uint8_t attr, ColourMode mode) {
  Pen pen;
  pen.blink = (attr & 0x80) != 0;
  const auto pair = static_cast<std::uint8_t>(attr & 0x7F);
  if (mode == ColourMode::kTerminal && pair == kNormalAttribute) return pen;
  if (mode == ColourMode::kTerminal && pair == kReverseAttribute) {
    pen.reverse = true;
    return pen;
  }
  pen.fg = static_cast<std::uint8_t>(((attr & 0x08) != 0 ? seq::kSgrBrightForeground : seq::kSgrForeground) +
                                     kAnsiColour[attr & 0x07]);
  pen.bg = static_cast<std::uint8_t>(seq::kSgrBackground + kAnsiColour[(attr >> 4) & 0x07]);
  return pen;
}

// The bytes that go to the terminal for one frame, with where its cursor stands,
// which pen it writes with and whether it is in its line-drawing set. After the
// frame's last column the terminal waits to wrap (at 80; in a 40-column mode the
// next cell is not the next row's), so the position counts as unknown until the
// next absolute move.
class Painter {
 public:
  Painter(std::string& out, const RendererOptions& options, int cols, int row, int col, Pen pen)
      : out_(out), options_(options), cols_(cols), row_(row), col_(col), pen_(pen) {}

  int row() const { return row_; }
  int col() const { return col_; }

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
    SetPen(PenFor(cell.attr, options_.colours));
    SetSet(glyph.set);
    out_.append(glyph.bytes.data(), glyph.size);
    if (col_ == cols_) {
      row_ = col_ = 0;
    } else {
      ++col_;
    }
  }

  // The pen and character set of the terminal between frames.
  void Rest() {
    SetSet(Glyph::Set::kText);
    SetPen(PenFor(kNormalAttribute, options_.colours));
  }

 private:
  // Sends the parts of the pen that differ, or a reset and what is not the
  // default, whichever is shorter.
  void SetPen(const Pen& pen) {
    if (pen == pen_) return;
    std::array<int, 4> change{};
    std::size_t changes = 0;
    if (pen.fg != pen_.fg) change[changes++] = pen.fg;
    if (pen.bg != pen_.bg) change[changes++] = pen.bg;
    if (pen.reverse != pen_.reverse) change[changes++] = pen.reverse ? seq::kSgrReverse : seq::kSgrNoReverse;
    if (pen.blink != pen_.blink) change[changes++] = pen.blink ? seq::kSgrBlink : seq::kSgrNoBlink;
    std::array<int, 5> reset{seq::kSgrReset};
    std::size_t resets = 1;
    if (pen.fg != seq::kSgrDefaultForeground) reset[resets++] = pen.fg;
    if (pen.bg != seq::kSgrDefaultBackground) reset[resets++] = pen.bg;
    if (pen.reverse) reset[resets++] = seq::kSgrReverse;
    if (pen.blink) reset[resets++] = seq::kSgrBlink;
    if (resets == 1) resets = 0;  // CSI m alone resets
    const std::span<const int> by_change(change.data(), changes);
    const std::span<const int> by_reset(reset.data(), resets);
    const bool use_reset = seq::SgrCost(by_reset) < seq::SgrCost(by_change);
    seq::AppendSgr(out_, use_reset ? by_reset : by_change);
    if (use_reset && options_.glyphs.LineDrawingInPen()) line_drawing_ = false;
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
      if (PenFor(cell.attr, options_.colours) != pen_) return INT_MAX;
      if (glyph.set != Glyph::Set::kEither && (glyph.set == Glyph::Set::kLineDrawing) != line_drawing_) return INT_MAX;
      cost += glyph.size;
    }
    return cost;
  }

  void Cup(int row, int col) { seq::AppendCursorMove(out_, row, col); }
  void Cuf(int n) { seq::AppendColumnMove(out_, n, true); }

  std::string& out_;
  const RendererOptions& options_;
  int cols_;
  int row_;  // 0: unknown
  int col_;
  Pen pen_;
  bool line_drawing_ = false;
};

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

// Hides the cursor, puts the terminal in its normal character set and clears it:
// in the terminal's default colours, or in the PC's black where every pair is
// explicit and an erase paints the pen's background. True when the pen is left as
// the normal pair's, else it is the terminal's default.
bool Renderer::FullRedraw(ScreenSize size, std::string& out) {
  seq::AppendMode(out, seq::Mode::kCursorVisible, false);
  out += options_.glyphs.EnableLineDrawing();
  out += options_.glyphs.LeaveLineDrawing();
  const bool pc = options_.colours == ColourMode::kPc;
  if (pc && options_.bce) {
    seq::AppendSgr(out, {seq::kSgrReset, seq::kSgrForeground + kAnsiColour[7], seq::kSgrBackground + kAnsiColour[0]});
  } else {
    seq::AppendSgrReset(out);
  }
  seq::AppendClearScreen(out);
  shown_ = Frame{};
  shown_.cells = VideoMemory(size);
  shown_.cells.Fill(Cell{' ', kNormalAttribute});
  shown_.cursor_row = 1;
  shown_.cursor_col = 1;
  if (pc && !options_.bce) {
    stale_.set();
  } else {
    stale_.reset();
  }
  return pc && options_.bce;
}

// shown_.cells is what the terminal shows; shown_.text_cursor and cursor_block its
// cursor; shown_.cursor_row and cursor_col where its cursor stands, visible or not
// (0: unknown).
void Renderer::Render(const Frame& next, std::string& out) {
  Pen pen = PenFor(kNormalAttribute, options_.colours);
  const ScreenSize size = next.cells.Size();
  // Another text mode: what the terminal shows is no longer laid out as the frame.
  if (!valid_ || size != shown_.cells.Size()) {
    if (!FullRedraw(size, out)) pen = Pen{};
    valid_ = true;
  }
  Painter painter(out, options_, size.cols, shown_.cursor_row, shown_.cursor_col, pen);

  const bool any_stale = stale_.any();
  for (int row = 1; row <= size.rows; ++row) {
    for (int col = 1; col <= size.cols; ++col) {
      const Cell& cell = next.cells.at(row, col);
      Cell& shown = shown_.cells.at(row, col);
      const auto index = static_cast<std::size_t>((row - 1) * size.cols + (col - 1));
      if (cell == shown && !(any_stale && stale_[index])) continue;
      painter.MoveTo(row, col, next.cells);
      painter.Put(cell);
      shown = cell;
      if (any_stale) stale_.reset(index);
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
}

}  // namespace pavok

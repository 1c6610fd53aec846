#include "platform/terminal/renderer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "platform/console/cp437.h"
#include "platform/console/utf8.h"
#include "platform/terminal/sequences.h"

namespace pavok {
namespace {

// PC colour n is ANSI colour kAnsiColour[n].
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// Hide the cursor, explicit normal colours (so the clear is black), home, clear.
void AppendFullRedraw(std::string& out) {
  seq::AppendMode(out, seq::Mode::kCursorVisible, false);
  seq::AppendSgr(out, {seq::kSgrReset, seq::kSgrForeground + kAnsiColour[7], seq::kSgrBackground + kAnsiColour[0]});
  seq::AppendClearScreen(out);
}

// Between frames the terminal's pen is always the normal colours.
constexpr std::uint8_t kRestingPen = kNormalAttribute;

const std::array<std::string, 256>& Utf8Glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (int code = 0; code < 256; ++code) AppendUtf8(table[code], Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    return table;
  }();
  return glyphs;
}

// The bytes that go to the terminal for one frame, with where its cursor stands and
// which pen it writes with. After column 80 the terminal waits to wrap, so the
// position counts as unknown until the next absolute move.
class Painter {
 public:
  Painter(std::string& out, int row, int col) : out_(out), row_(row), col_(col) {}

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
      case Way::Cup:
        Cup(row, col);
        break;
      case Way::Forward:
        Cuf(col - col_);
        break;
      case Way::Rewrite:
        while (col_ < col) Put(cells.at(row_, col_));
        break;
      case Way::Return:
        out_ += '\r';
        break;
      case Way::ReturnForward:
        out_ += '\r';
        Cuf(col - 1);
        break;
      case Way::Backspace:
        out_.append(static_cast<std::size_t>(col_ - col), '\b');
        break;
      case Way::Back:
        seq::AppendColumnMove(out_, col_ - col, false);
        break;
    }
    row_ = row;
    col_ = col;
  }

  // Writes a cell at the cursor; the cursor must be known.
  void Put(const Cell& cell) {
    SetPen(cell.attr);
    out_ += Utf8Glyphs()[cell.ch];
    if (col_ == kScreenCols) {
      row_ = col_ = 0;
    } else {
      ++col_;
    }
  }

  // Sends only the parts of the pen that differ.
  void SetPen(std::uint8_t attr) {
    if (attr == pen_) return;
    std::array<int, 3> params{};
    std::size_t n = 0;
    if ((attr & 0x0F) != (pen_ & 0x0F))
      params[n++] = ((attr & 0x08) != 0 ? seq::kSgrBrightForeground : seq::kSgrForeground) + kAnsiColour[attr & 0x07];
    if ((attr & 0x70) != (pen_ & 0x70)) params[n++] = seq::kSgrBackground + kAnsiColour[(attr >> 4) & 0x07];
    if ((attr & 0x80) != (pen_ & 0x80)) params[n++] = (attr & 0x80) != 0 ? seq::kSgrBlink : seq::kSgrNoBlink;
    seq::AppendSgr(out_, std::span<const int>(params.data(), n));
    pen_ = attr;
  }

 private:
  static int CupCost(int row, int col) { return seq::CursorMoveCost(row, col); }
  static int CufCost(int n) { return seq::ColumnMoveCost(n); }  // also for a move back

  // Rewriting is only worth it in the current pen; INT_MAX when not possible.
  int RewriteCost(int row, int col, const VideoMemory& cells) const {
    int cost = 0;
    for (int c = col_; c < col; ++c) {
      const Cell& cell = cells.at(row, c);
      if (cell.attr != pen_) return INT_MAX;
      cost += static_cast<int>(Utf8Glyphs()[cell.ch].size());
    }
    return cost;
  }

  void Cup(int row, int col) { seq::AppendCursorMove(out_, row, col); }
  void Cuf(int n) { seq::AppendColumnMove(out_, n, true); }

  std::string& out_;
  int row_;  // 0: unknown
  int col_;
  std::uint8_t pen_ = kRestingPen;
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

// shown_.cells is what the terminal shows; shown_.text_cursor and cursor_block its
// cursor; shown_.cursor_row and cursor_col where its cursor stands, visible or not
// (0: unknown).
void Renderer::Render(const Frame& next, std::string& out) {
  if (!valid_) {
    AppendFullRedraw(out);
    shown_ = Frame{};
    shown_.cells.Fill(Cell{' ', kRestingPen});
    shown_.cursor_row = 1;
    shown_.cursor_col = 1;
    valid_ = true;
  }
  Painter painter(out, shown_.cursor_row, shown_.cursor_col);

  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = next.cells.at(row, col);
      Cell& shown = shown_.cells.at(row, col);
      if (cell == shown) continue;
      painter.MoveTo(row, col, next.cells);
      painter.Put(cell);
      shown = cell;
    }
  }
  painter.SetPen(kRestingPen);

  if (next.text_cursor) {
    const int row = std::clamp(next.cursor_row, 1, kScreenRows);
    const int col = std::clamp(next.cursor_col, 1, kScreenCols);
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

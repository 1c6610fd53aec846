// SPDX-License-Identifier: MIT
#include "support/tiny_terminal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/console/cp437.h"
#include "platform/console/utf8.h"

namespace pavok::testing {
namespace {

// The VT100's special graphics for 0x5F to 0x7E.
constexpr std::u32string_view kDecGraphics = U"\u00A0◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";

// Box characters by the single line that draws them in a VT100's set.
constexpr std::u32string_view kSingleLines[] = {
    U"┌╔╒╓", U"┐╗╕╖", U"└╚╘╙", U"┘╝╛╜", U"├╠╞╟", U"┤╣╡╢", U"┬╦╤╥", U"┴╩╧╨", U"┼╬╪╫", U"─═", U"│║",
};

// Each family in kSingleLines starts with its single-line form, so the match returns element 0:
// both ╬ and ╪ give ┼. An empty result means the character is no box character, which is the whole
// test in IsBoxCharacter.
std::optional<char32_t> SingleLine(char32_t box) {
  for (const std::u32string_view family : kSingleLines)
    if (family.find(box) != std::u32string_view::npos) return family[0];
  return std::nullopt;
}

bool PrintableAscii(char32_t cp) { return cp >= 0x20 && cp < 0x7F; }

}  // namespace

TinyTerminal::TinyTerminal(TinyKind kind, int rows, int cols)
    : kind_(kind), rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)), bottom_(rows) {
  // A kind without shifts, or with UTF-8 text, has no drawing state to undo, so it starts plain.
  // Other kinds keep the initial values from the class: an ESC ( 0 terminal starts in line
  // drawing, and text sent before ESC ( B is read as drawing glyphs.
  if (kind_.shifts == TinyKind::Shifts::kNone || kind_.text == TinyKind::Text::kUtf8) {
    g0_drawing_ = shifted_ = sgr_drawing_ = false;
  }
}

// Only the state that belongs to the kind's own shift counts. With locking shifts there are two
// sets, and SO or SI chooses which one's designation applies.
bool TinyTerminal::line_drawing() const {
  switch (kind_.shifts) {
    case TinyKind::Shifts::kNone: return false;
    case TinyKind::Shifts::kDesignate: return g0_drawing_;
    case TinyKind::Shifts::kLockingShift: return shifted_ ? g1_drawing_ : g0_drawing_;
    case TinyKind::Shifts::kSgr: return sgr_drawing_;
  }
  return false;
}

// Stops at the first error, with the effects of the bytes before it kept. State carries over
// between calls, but a sequence may not be split across them: an ESC as the last byte is an error.
// Escape and Text take i by reference and move it past what they consume.
std::string TinyTerminal::Feed(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b) {
      if (auto error = Escape(bytes, i); !error.empty()) return error;
    } else if (b == '\r') {
      // After column 80 is written the cursor still stands on that row, so CR returns to the start
      // of the same row and cancels the wrap. It also makes the column known again after IL or DL.
      col_ = 1;
      pending_ = false;
      ++i;
    } else if (b == '\n') {
      if (auto error = LineFeed(); !error.empty()) return error;
      ++i;
    } else if (b == '\b') {
      // Terminals differ on a backspace while a wrap is pending.
      if (pending_) return "backspace after column 80";
      // Column 0 stands for unknown, as LineChange leaves it. At column 1 a backspace stays where
      // it is.
      if (col_ < 1) return "backspace from an unknown column";
      col_ = std::max(col_ - 1, 1);
      ++i;
    } else if ((b == 0x0E || b == 0x0F) && kind_.shifts == TinyKind::Shifts::kLockingShift) {
      // SO (0x0E) brings G1 into use and SI (0x0F) G0. On the other kinds both bytes fall through
      // to the control byte error.
      shifted_ = b == 0x0E;
      ++i;
    } else if (b < 0x20 || b == 0x7F) {
      return "control byte " + std::to_string(b);
    } else {
      if (auto error = Text(bytes, i); !error.empty()) return error;
    }
  }
  return "";
}

std::string TinyTerminal::Escape(const std::string& s, std::size_t& i) {
  if (i + 1 >= s.size()) return "ESC at the end";
  const char next = s[i + 1];
  if (next == '[') {
    i += 2;
    return Csi(s, i);
  }
  if (next == 'D' || next == 'M') {
    i += 2;
    return next == 'D' ? LineFeed() : ReverseIndex();
  }
  const bool designate =
      kind_.shifts == TinyKind::Shifts::kDesignate || kind_.shifts == TinyKind::Shifts::kLockingShift;
  // G1 can be designated only where SO can reach it. On kinds with no designated sets even ESC ( B
  // ends in the error below.
  if (designate && (next == '(' || next == ')') && i + 2 < s.size() && (s[i + 2] == '0' || s[i + 2] == 'B')) {
    if (next == ')' && kind_.shifts != TinyKind::Shifts::kLockingShift) return "G1 designated";
    (next == '(' ? g0_drawing_ : g1_drawing_) = s[i + 2] == '0';
    i += 3;
    return "";
  }
  return "ESC not followed by [";
}

std::string TinyTerminal::Csi(const std::string& s, std::size_t& i) {
  bool question = false;
  if (i < s.size() && s[i] == '?') {
    question = true;
    ++i;
  }
  // -1 marks an omitted parameter, and there is at least one entry: ESC [ H gives {-1}, ESC [ ; 5
  // H gives {-1, 5}. The code that reads params[0] relies on this.
  std::vector<int> params{-1};
  while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) {
    if (s[i] == ';') {
      params.push_back(-1);
    } else {
      // The first digit replaces the -1 by way of max: for 25, 0 * 10 + 2 = 2, then 2 * 10 + 5 =
      // 25.
      params.back() = std::max(params.back(), 0) * 10 + (s[i] - '0');
    }
    ++i;
  }
  std::string intermediate;
  while (i < s.size() && s[i] == ' ') intermediate += s[i++];
  if (i >= s.size()) return "sequence cut short";
  const char final = s[i++];
  // An omitted parameter and an explicit 0 both take the fallback, so ESC [ 0 C moves one column,
  // as ESC [ C does.
  const auto param = [&params](std::size_t n, int fallback) {
    return n < params.size() && params[n] > 0 ? params[n] : fallback;
  };
  if (question) {
    if (params.size() == 1 && params[0] == 25 && (final == 'h' || final == 'l')) {
      cursor_visible = final == 'h';
      return "";
    }
    return "unexpected private mode";
  }
  if (intermediate == " " && final == 'q') {
    // 2 is the steady block and 4 the steady underline, the two shapes Difference compares with
    // Frame::cursor_block.
    cursor_shape = param(0, 0);
    return cursor_shape == 2 || cursor_shape == 4 ? "" : "unexpected cursor shape";
  }
  if (!intermediate.empty()) return "unexpected intermediate";
  switch (final) {
    case 'H':
      if (params.size() > 2) return "CUP with three parameters";
      row_ = param(0, 1);
      col_ = param(1, 1);
      pending_ = false;
      if (row_ > rows_ || col_ > cols_) return "CUP off the terminal";
      return "";
    case 'C':
      if (params.size() > 1) return "CUF with two parameters";
      if (col_ < 1) return "CUF from an unknown column";
      col_ += param(0, 1);
      pending_ = false;
      // Real terminals stop at the margin here; this one reports it, so a miscounted move cannot
      // go unnoticed. With a wrap pending the column is already the last, so CUF ends here too.
      if (col_ > cols_) return "CUF off the terminal";
      return "";
    case 'D':
      if (params.size() > 1) return "CUB with two parameters";
      if (pending_) return "CUB after column 80";
      if (col_ < 1) return "CUB from an unknown column";
      col_ -= param(0, 1);
      if (col_ < 1) return "CUB off the terminal";
      return "";
    case 'J': {
      if (params.size() != 1 || params[0] != 2) return "ED other than 2";
      if (pen_.reverse || pen_.blink) return "erase in reverse or blink";
      Pen erased;
      // With background colour erase the blanks take the pen's colours, else the default ones. The
      // cursor and a pending wrap are left as they were.
      if (kind_.bce) erased = Pen{pen_.fg, pen_.bg};
      for (auto& cell : cells_) cell = Cell{U' ', erased};
      return "";
    }
    case 'm': return Sgr(params);
    case 'r': return ScrollRegion(params);
    case 'L':
    case 'M':
      if (params.size() > 1) return "IL or DL with two parameters";
      // Csi hands over a count of at least 1, since param turns 0 or nothing into 1.
      return LineChange(param(0, 1), final == 'L');
    case 'K': return EraseLine(params);
    default: return std::string("unexpected final byte ") + final;
  }
}

std::string TinyTerminal::Sgr(const std::vector<int>& params) {
  // SGR counts red as 1 and blue as 4, the PC the other way round, so the table swaps bits 0 and
  // 2: SGR 31 gives kPc[1] = 4, and 91 gives 8 | 4 = 12.
  static constexpr std::array<int, 8> kPc = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int p : params) {
    // Covers 0 and the omitted parameter of a bare ESC [ m. Parameters apply in order, so 0;31
    // ends in red and 31;0 in the default colours.
    if (p <= 0) {
      pen_ = Pen{};
      // Where SGR 11 reaches the drawing set, a reset leaves it as SGR 10 does, so drawing must be
      // switched on again after each reset.
      if (kind_.shifts == TinyKind::Shifts::kSgr) sgr_drawing_ = false;
    } else if (p >= 30 && p <= 37) {
      pen_.fg = kPc[p - 30];
    } else if (p >= 90 && p <= 97) {
      pen_.fg = 8 | kPc[p - 90];
    } else if (p == 39) {
      pen_.fg = -1;
    } else if (p >= 40 && p <= 47) {
      pen_.bg = kPc[p - 40];
    } else if (p == 49) {
      pen_.bg = -1;
    } else if (p == 5 || p == 25) {
      pen_.blink = p == 5;
    } else if (p == 7 || p == 27) {
      pen_.reverse = p == 7;
    } else if ((p == 10 || p == 11) && kind_.shifts == TinyKind::Shifts::kSgr) {
      sgr_drawing_ = p == 11;
    } else {
      return "unexpected SGR " + std::to_string(p);
    }
  }
  return "";
}

std::string TinyTerminal::Text(const std::string& s, std::size_t& i) {
  char32_t cp = 0;
  const auto b = static_cast<unsigned char>(s[i]);
  if (kind_.text == TinyKind::Text::kUtf8) {
    const auto decoded = DecodeUtf8(s, i);
    if (!decoded) return "malformed UTF-8";
    if (*decoded >= 0x80 && *decoded < 0xA0) return "C1 control as UTF-8";
    if (!UnicodeToCp437(*decoded) && *decoded != U' ') return "text that is not a code page 437 character";
    cp = *decoded;
  } else {
    ++i;
    // An ASCII terminal refuses the whole upper half; a Latin-1 one refuses only 0x80 to 0x9F,
    // where its control codes lie.
    if (kind_.text == TinyKind::Text::kAscii && b >= 0x80) return "byte above ASCII " + std::to_string(b);
    if (b >= 0x80 && b < 0xA0) return "C1 control byte " + std::to_string(b);
    cp = b;
    // mlterm 3.9 draws a space in the line-drawing set as a missing glyph.
    if (line_drawing() && b == ' ') return "space written in the line-drawing set";
    // The table starts at 0x5F: q is 0x71, index 18, the horizontal line.
    if (line_drawing() && b >= 0x5F && b <= 0x7E) cp = kDecGraphics[b - 0x5F];
  }
  if (pending_) return "character written while waiting to wrap after column 80";
  if (row_ < 1 || col_ < 1) return "text at an unknown position";
  cells_[Index(row_, col_)] = Cell{cp, pen_};
  // The last column leaves the cursor in place with a wrap pending. The bottom right cell can
  // therefore be filled without a scroll, provided that a CR, CUP or other sequence that sets the
  // position follows before more text.
  if (col_ == cols_) {
    pending_ = true;
  } else {
    ++col_;
  }
  return "";
}

// LF and IND: down a row, at the region's bottom the region up a row.
std::string TinyTerminal::LineFeed() {
  if (pending_) return "line feed after column 80";
  if (row_ < 1) return "line feed from an unknown row";
  // The column is kept. Only the region's bottom row scrolls; on the terminal's last row below the
  // region nothing moves. The pen is checked just for the scroll, since that is what erases a row.
  if (row_ == bottom_) {
    if (pen_.reverse || pen_.blink) return "scroll in reverse or blink";
    Scroll(top_, bottom_, 1);
  } else if (row_ < rows_) {
    ++row_;
  }
  return "";
}

// RI: up a row, at the region's top the region down a row.
std::string TinyTerminal::ReverseIndex() {
  if (pending_) return "reverse index after column 80";
  if (row_ < 1) return "reverse index from an unknown row";
  if (row_ == top_) {
    if (pen_.reverse || pen_.blink) return "scroll in reverse or blink";
    Scroll(top_, bottom_, -1);
  } else if (row_ > 1) {
    --row_;
  }
  return "";
}

// DECSTBM: the region's rows, the whole terminal by default; the cursor goes home.
std::string TinyTerminal::ScrollRegion(const std::vector<int>& params) {
  if (params.size() > 2) return "DECSTBM with three parameters";
  // Without parameters, ESC [ r restores the whole terminal, the state whole_screen_scrolls tests
  // for.
  const int top = params[0] > 0 ? params[0] : 1;
  const int bottom = params.size() > 1 && params[1] > 0 ? params[1] : rows_;
  if (top >= bottom || bottom > rows_) return "scroll region of less than two rows or off the terminal";
  top_ = top;
  bottom_ = bottom;
  row_ = col_ = 1;
  pending_ = false;
  return "";
}

// IL and DL: rows from the cursor's to the region's bottom move down or up by n.
std::string TinyTerminal::LineChange(int n, bool insert) {
  if (row_ < 1) return "IL or DL from an unknown row";
  if (row_ < top_ || row_ > bottom_) return "IL or DL outside the scroll region";
  if (pen_.reverse || pen_.blink) return "IL or DL in reverse or blink";
  // Scroll moves rows up for a positive n, so inserting passes it negated. With the cursor on row
  // 5 of a 25-row region, inserting 2 moves rows 5 to 23 down to 7 to 25 and blanks 5 and 6.
  Scroll(row_, bottom_, insert ? -n : n);
  // Marks the column unknown. Text, BS, CUF, CUB and EL fail until CR, CUP or DECSTBM sets it
  // again.
  col_ = 0;
  pending_ = false;
  return "";
}

std::string TinyTerminal::EraseLine(const std::vector<int>& params) {
  if (params.size() != 1 || params[0] > 0) return "EL other than to the end of the line";
  if (pending_) return "EL after column 80";
  if (row_ < 1 || col_ < 1) return "EL at an unknown position";
  if (pen_.reverse || pen_.blink) return "erase in reverse or blink";
  // Erases from the cursor's own cell to the last column; the cursor does not move.
  for (int col = col_; col <= cols_; ++col) cells_[Index(row_, col)] = Cell{U' ', ErasePen()};
  return "";
}

void TinyTerminal::Scroll(int first, int last, int n) {
  const int count = last - first + 1;
  // A count beyond the range blanks all of it and moves nothing.
  const int by = std::min(std::abs(n), count);
  // Works from a copy, because scrolling down writes row 2 before row 3 has read it.
  std::vector<Cell> rows(
      cells_.begin() + static_cast<std::ptrdiff_t>(Index(first, 1)),
      cells_.begin() + static_cast<std::ptrdiff_t>(Index(last, 1) + static_cast<std::size_t>(cols_)));
  for (int row = first; row <= last; ++row) {
    // For rows 1 to 25 and n = 1, row 1 takes row 2, while row 25 looks for row 26, outside the
    // range, and is erased.
    const int from = n > 0 ? row + by : row - by;
    for (int col = 1; col <= cols_; ++col) {
      cells_[Index(row, col)] = from >= first && from <= last
                                    ? rows[static_cast<std::size_t>((from - first) * cols_ + (col - 1))]
                                    : Cell{U' ', ErasePen()};
    }
  }
}

TinyTerminal::Pen ExpectedPen(std::uint8_t attr, ColourMode mode) {
  TinyTerminal::Pen pen;
  pen.blink = (attr & 0x80) != 0;
  // Bit 7 is blink, so 0x87 in terminal mode is the default colours, blinking. Other pairs split
  // into PC numbers: 0x1E is foreground 14 on background 1.
  const int pair = attr & 0x7F;
  if (mode == ColourMode::kTerminal && pair == 0x07) return pen;
  if (mode == ColourMode::kTerminal && pair == 0x70) {
    pen.reverse = true;
    return pen;
  }
  pen.fg = attr & 0x0F;
  pen.bg = (attr >> 4) & 0x07;
  return pen;
}

bool StandsFor(char32_t shown, std::uint8_t code, const TinyKind& kind) {
  const char32_t cp = Cp437ToUnicode(code);
  if (shown == cp) return true;
  if (kind.text == TinyKind::Text::kUtf8) return false;
  // Latin-1 has these characters itself, so no substitute is accepted for them.
  if (kind.text == TinyKind::Text::kLatin1 && cp >= 0xA0 && cp <= 0xFF) return false;  // the set has it
  if (cp == U'\u00A0') return shown == U' ' || shown == U'\u00A0';
  if (const auto single = SingleLine(cp)) {
    // With line drawing ╔ must show as ┌; without it any printable ASCII character will do.
    return kind.shifts == TinyKind::Shifts::kNone ? PrintableAscii(shown) : shown == *single;
  }
  return PrintableAscii(shown) ||
         (kind.shifts != TinyKind::Shifts::kNone && kDecGraphics.find(shown) != std::u32string_view::npos);
}

bool IsBoxCharacter(std::uint8_t code) { return SingleLine(Cp437ToUnicode(code)).has_value(); }

std::string Difference(const TinyTerminal& term, const Frame& frame, ColourMode mode) {
  const auto pen_text = [](const TinyTerminal::Pen& p) {
    return "fg " + std::to_string(p.fg) + " bg " + std::to_string(p.bg) + (p.reverse ? " reverse" : "") +
           (p.blink ? " blink" : "");
  };
  // A smaller frame is allowed, and what lies outside it is not compared.
  if (frame.cells.Rows() > term.rows() || frame.cells.Cols() > term.cols()) return "frame larger than the terminal";
  for (int row = 1; row <= frame.cells.Rows(); ++row) {
    for (int col = 1; col <= frame.cells.Cols(); ++col) {
      const auto& shown = term.at(row, col);
      const Cell& want = frame.cells.at(row, col);
      const TinyTerminal::Pen pen = ExpectedPen(want.attr, mode);
      if (!StandsFor(shown.cp, want.ch, term.kind()) || !(shown.pen == pen)) {
        return "cell " + std::to_string(row) + "," + std::to_string(col) + ": U+" +
               std::to_string(static_cast<std::uint32_t>(shown.cp)) + " " + pen_text(shown.pen) + ", expected code " +
               std::to_string(want.ch) + " " + pen_text(pen);
      }
    }
  }
  if (term.cursor_visible != frame.text_cursor) return "cursor visibility";
  // A hidden cursor may stand anywhere and have any shape; only a visible one is checked for both.
  if (frame.text_cursor) {
    if (term.row() != frame.cursor_row || term.col() != frame.cursor_col) {
      return "cursor at " + std::to_string(term.row()) + "," + std::to_string(term.col()) + ", expected " +
             std::to_string(frame.cursor_row) + "," + std::to_string(frame.cursor_col);
    }
    if (term.cursor_shape != (frame.cursor_block ? 2 : 4)) return "cursor shape";
  }
  return "";
}

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. A control byte without a short
// form becomes two hex digits: a line feed reads \x0a.
std::string Visible(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\x1b') {
      out += "\\e";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\b') {
      out += "\\b";
    } else if (b < 0x20 || b == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace pavok::testing

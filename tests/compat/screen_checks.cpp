// SPDX-License-Identifier: MIT
#include "compat/screen_checks.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "compat/demo_layout.h"

namespace pavok::compat {
namespace {

namespace texts = demo_texts;

std::string CellName(int row, int col) { return "(" + std::to_string(row) + "," + std::to_string(col) + ")"; }

Verdict Fail(std::string seen) { return {false, std::move(seen)}; }

// The row shows `text` from `col` on; else says what the row shows.
std::optional<std::string> RowLacks(const ReplayedScreen& s, int row, int col, std::string_view text) {
  // The byte count of the text serves as the number of cells to read, so the text has to be ASCII.
  if (s.Text(row, col, static_cast<int>(text.size())) == text) return std::nullopt;
  return "row " + std::to_string(row) + " shows " + Quoted(s.Row(row));
}

std::optional<std::string> RowMisses(const ReplayedScreen& s, int row, std::string_view text) {
  // Looks for the text anywhere in the row, for texts whose column does not matter to the check.
  if (s.Row(row).find(text) != std::string::npos) return std::nullopt;
  return "row " + std::to_string(row) + " shows " + Quoted(s.Row(row));
}

// Digits in every place but the separators' ("hh:mm:ss", "mm-dd-yyyy").
bool DigitsAround(std::string_view t, std::size_t size, char separator) {
  // The size is compared first, so that places 2 and 5 exist when they are read. Only the form
  // counts: 99:99:99 passes as a time.
  if (t.size() != size || t[2] != separator || t[5] != separator) return false;
  for (std::size_t i = 0; i < size; ++i)
    if (i != 2 && i != 5 && !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

bool IsClockTime(std::string_view t) { return DigitsAround(t, 8, ':'); }
bool IsClockDate(std::string_view d) { return DigitsAround(d, 10, '-'); }

// The glyphs that can draw each part, double and single lines and heavy ones.
std::string_view ShapeGlyphs(Shape shape) {
  switch (shape) {
    case Shape::TopLeft: return "╔┌╒╓┏╭";
    case Shape::TopRight: return "╗┐╕╖┓╮";
    case Shape::BottomLeft: return "╚└╘╙┗╰";
    case Shape::BottomRight: return "╝┘╛╜┛╯";
    case Shape::Horizontal: return "═─━";
    case Shape::Vertical: return "║│┃";
    case Shape::TeeRight: return "╠├╞╟┣";
    case Shape::TeeLeft: return "╣┤╡╢┫";
  }
  // Reached only by a value outside the enum; the empty family then fits no glyph.
  return "";
}

bool FitsShape(const std::string& glyph, Shape shape) {
  // Every glyph here is three bytes of UTF-8.
  std::string_view family = ShapeGlyphs(shape);
  if (glyph.size() != 3) return false;
  // Steps by whole glyphs, so a match cannot straddle two neighbours: ┌ is the second in its
  // family and is found at byte 3.
  for (std::size_t i = 0; i + 3 <= family.size(); i += 3)
    if (family.substr(i, 3) == glyph) return true;
  return false;
}

}  // namespace

std::string Quoted(std::string_view text, bool keep_blanks) {
  std::string out = "'";
  // For text that is all blanks the search gives npos, and npos + 1 wraps to 0, so the result is
  // an empty pair of quotes.
  std::string_view trimmed = keep_blanks ? text : text.substr(0, text.find_last_not_of(' ') + 1);
  for (char c : trimmed) {
    auto b = static_cast<unsigned char>(c);
    if (b == 0x1b) {
      out += "\\e";
    } else if (b < 0x20 || b == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    } else {
      // Bytes from 0x80 up pass through unchanged, which keeps the UTF-8 line glyphs readable in
      // the messages.
      out += c;
    }
  }
  return out + "'";
}

Verdict StartUpShown(const ReplayedScreen& s) {
  // All four rows are compared before the loop starts; the verdict names the first in this order
  // that lacks its text.
  for (auto lack :
       {RowLacks(s, texts::kTitleRow, texts::kTitleCol, texts::kTitleLines[0]),
        RowLacks(s, texts::kDriverRow, 1, texts::kDriverFound), RowLacks(s, texts::kButtonsRow, 1, texts::kTwoButtons),
        RowLacks(s, texts::kPromptRow, 1, texts::kPressAnyKey)})
    if (lack) return Fail(*lack);
  return {true, {}};
}

Verdict MenuFrameShown(const ReplayedScreen& s) {
  for (auto lack :
       {RowMisses(s, texts::kClockRow, texts::kMenuHeading), RowMisses(s, texts::kMenuHelpRow, texts::kMenuHelp)})
    if (lack) return Fail(*lack);
  return {true, {}};
}

Verdict ClockShown(const ReplayedScreen& s) {
  std::string date = s.Text(texts::kClockRow, texts::kDateCol, 10);
  std::string time = s.Text(texts::kClockRow, texts::kTimeCol, 8);
  if (IsClockDate(date) && IsClockTime(time)) return {true, {}};
  // The date keeps its trailing blanks in the message, so a date drawn short or shifted to the
  // left can be told from a whole one.
  return Fail("the clock shows " + Quoted(date, true) + " and " + Quoted(time));
}

std::string ShownClockTime(const ReplayedScreen& s) {
  std::string time = s.Text(texts::kClockRow, texts::kTimeCol, 8);
  // Empty stands for no readable time, so a caller must not take it for a clock value.
  return IsClockTime(time) ? time : std::string();
}

Verdict MenuShown(const ReplayedScreen& s) {
  // The frame goes first, so when both are missing the verdict speaks of the frame and the clock
  // is not looked at.
  Verdict frame = MenuFrameShown(s);
  if (!frame.ok) return frame;
  return ClockShown(s);
}

Verdict PageShown(const ReplayedScreen& s, int n) {
  // Stops a number outside 1 to 9 before PageTitle is asked for it.
  if (n < 1 || n > 9) return Fail("no page " + std::to_string(n));
  for (auto lack : {RowLacks(s, texts::kPageTitleRow, 1, texts::PageTitle(n)),
                    RowMisses(s, texts::kPageReturnRow, texts::kPageReturn)})
    if (lack) return Fail(*lack);
  return {true, {}};
}

Verdict PrintedShown(const ReplayedScreen& s) {
  Verdict page = PageShown(s, 9);
  if (!page.ok) return page;
  if (auto lack = RowLacks(s, texts::kPrintedRow, texts::kPrintedCol, texts::kPrinted)) return Fail(*lack);
  return {true, {}};
}

Verdict MessageShown(const ReplayedScreen& s, std::string_view text) {
  if (auto lack = RowLacks(s, texts::kMessageRow, 1, text)) return Fail(*lack);
  return {true, {}};
}

// Passes only if the target is the one inverted cell in the whole mouse rectangle. A target
// outside the rectangle is not visited by the scan and so fails.
Verdict PointerAt(const ReplayedScreen& s, int row, int col) {
  std::vector<std::string> inverted;
  bool at_target = false;
  for (int r = kMouseTop; r <= kMouseBottom; ++r)
    for (int c = kMouseLeft; c <= kMouseRight; ++c) {
      if (s.At(r, c).look() != Look::Inverted) continue;
      if (r == row && c == col) {
        at_target = true;
      } else {
        inverted.push_back(CellName(r, c));
      }
    }
  if (at_target && inverted.empty()) return {true, {}};
  std::string seen = "pointer on " + CellName(row, col) + ": ";
  // The target was not inverted either here, or the check above would have passed.
  if (inverted.empty()) return Fail(seen + "no inverted cell");
  seen += "inverted cell at ";
  // Lists at most four stray cells; with six, four are named and "and 2 more" follows. The target
  // is not among them, even when it is inverted too.
  for (std::size_t i = 0; i < inverted.size() && i < 4; ++i) seen += (i ? ", " : "") + inverted[i];
  if (inverted.size() > 4) seen += " and " + std::to_string(inverted.size() - 4) + " more";
  return Fail(seen);
}

// Judges all nine boxes together: box n has to be inverted throughout and the others in the normal
// pair. With n outside 1 to 9, such as 0, it checks that no box is highlighted.
Verdict BoxHighlighted(const ReplayedScreen& s, int n) {
  int off = 0;  // cells not as they should be
  std::string shown;
  for (int box = 1; box <= 9; ++box) {
    texts::BoxPlace b = texts::BoxAt(box);
    int inverted = 0;
    int other = 0;
    for (int r = b.top; r < b.top + texts::kBoxHeight; ++r)
      for (int c = b.left; c < b.left + texts::kBoxWidth; ++c) {
        Look look = s.At(r, c).look();
        inverted += look == Look::Inverted;
        other += look == Look::Other;
      }
    int cells = texts::kBoxWidth * texts::kBoxHeight;
    // In box n a cell in other colours counts as wrong because it is not inverted; in the other
    // boxes both inverted and other cells count.
    off += box == n ? cells - inverted : inverted + other;
    // Only for the message: a box is named as highlighted when more than half its cells are
    // inverted, so of 30 cells 16 would do and 15 would not.
    if (inverted * 2 > cells) shown += (shown.empty() ? "" : ", ") + std::to_string(box);
    if (other > 0) shown += " (box " + std::to_string(box) + ": " + std::to_string(other) + " cells in other colours)";
  }
  // One wrong cell over all nine boxes together is let pass, such as the single cell a pointer
  // inverts; two fail.
  if (off <= 1) return {true, {}};
  return Fail(shown.empty() ? "no box highlighted" : "highlighted: box " + shown);
}

Verdict FrameGlyphs(const ReplayedScreen& s, GlyphMatch match) {
  std::vector<FrameCell> cells = MenuFrameCells();
  int wrong = 0;
  std::string first;
  for (const FrameCell& f : cells) {
    std::string glyph = s.At(f.row, f.col).text;
    // Exact wants the very glyph of the menu text; otherwise the same part in another line style
    // will do, so ┏ passes for ╔ but ┐ does not.
    bool fits = match == GlyphMatch::Exact ? glyph == f.glyph : FitsShape(glyph, f.shape);
    if (fits) continue;
    // Every wrong cell is counted, but only the first three are described, which keeps the message
    // short when the whole frame is off.
    if (wrong++ < 3)
      first +=
          (first.empty() ? "" : ", ") + CellName(f.row, f.col) + " " + Quoted(glyph) + " for " + std::string(f.glyph);
  }
  if (wrong == 0) return {true, {}};
  return Fail(std::to_string(wrong) + " of " + std::to_string(cells.size()) + " frame cells wrong: " + first);
}

// Draws on three sources: the modes the output named last, libvterm's own state and the count of
// pushed keyboard flags. Faults are gathered rather than returned at the first, so one verdict
// lists them all.
Verdict ModesGivenBack(const ReplayedScreen& s, const std::map<int, bool>& modes, int keyboard_flags_left) {
  struct Mode {
    int number;
    bool given_back;  // the state the terminal must be left in
    const char* name;
  };
  // clang-format off
  constexpr Mode kModes[] = {
      {1000, false, "mouse click reporting"}, {1002, false, "mouse drag reporting"},
      {1003, false, "mouse motion reporting"}, {1005, false, "UTF-8 mouse coordinates"},
      {1006, false, "SGR mouse coordinates"}, {1015, false, "urxvt mouse coordinates"},
      {25, true, "cursor shown"}, {7, true, "autowrap"},
  };
  // clang-format on
  std::string seen;
  for (const Mode& m : kModes) {
    auto it = modes.find(m.number);
    // A mode the output never named counts as given back. For mode 25 the wanted state is on, so a
    // last ESC [ ? 25l is reported as left off.
    if (it == modes.end() || it->second == m.given_back) continue;
    seen += (seen.empty() ? "" : "; ") + std::string(m.name) + " (mode " + std::to_string(m.number) + ") left " +
            (it->second ? "on" : "off");
  }
  if (s.MouseReporting()) seen += (seen.empty() ? "" : "; ") + std::string("the terminal still reports the mouse");
  if (keyboard_flags_left > 0) seen += (seen.empty() ? "" : "; ") + std::string("kitty keyboard flags left pushed");
  // Asks the replayed screen as well as the map, so a hidden cursor can appear twice in the
  // message, once as mode 25 and once here.
  if (!s.CursorVisible()) seen += (seen.empty() ? "" : "; ") + std::string("the cursor is hidden");
  if (seen.empty()) return {true, {}};
  return Fail(seen);
}

}  // namespace pavok::compat

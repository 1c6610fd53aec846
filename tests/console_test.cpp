// SPDX-License-Identifier: MIT
#include "platform/runtime/console_calls.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>

namespace pavok {
namespace {

// A row's 80 characters: `text` from column `col`, blanks elsewhere.
std::string RowWith(int col, const std::string& text) {
  // Columns count from 1 and string positions from 0. Text reaching past column 80 lengthens the
  // row, and the final substr cuts it back to 80.
  std::string row(kScreenCols, ' ');
  row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return row.substr(0, kScreenCols);
}

std::string Label(int row) { return "row " + std::to_string(row); }

// Rows 1 to 25 labelled "row N" at column 1, for scrolling cases.
void LabelRows() {
  // Each row is reached with Locate, since a line break on row 24 or 25 would scroll the labels
  // already written. The labels are short enough not to wrap.
  for (int row = 1; row <= kScreenRows; ++row) {
    Locate(row, 1);
    Write(Label(row));
  }
}

// The expected screen: the listed rows, every other row blank.
using Rows = std::map<int, std::string>;

// Row 25 stays put while rows 1 to 24 move up. With 2 lines, row 1 shows "row 3", row 22 shows
// "row 24", and rows 23 and 24 are left out, so they are expected blank. With 0 lines this is the
// screen as LabelRows leaves it.
Rows LabelledRowsScrolledBy(int lines) {
  Rows rows;
  for (int row = 1; row <= 24 - lines; ++row) rows[row] = RowWith(1, Label(row + lines));
  rows[25] = RowWith(1, Label(25));
  return rows;
}

// Compares characters only, not colours; tests that care about attributes look at the cells
// themselves. It stops at the first differing row, as one misplaced line break would make many
// rows fail, but the failure is not fatal, so the caller's cursor check and later cases still run.
void ExpectScreen(const std::string& name, const Rows& rows) {
  for (int row = 1; row <= kScreenRows; ++row) {
    const auto it = rows.find(row);
    const std::string expected = it == rows.end() ? std::string(kScreenCols, ' ') : it->second;
    const std::string actual = ScreenMemory().RowText(row);
    if (actual != expected) {
      ADD_FAILURE() << name << ": row " << row << "\n  expected \"" << expected << "\"\n  actual   \"" << actual
                    << "\"";
      return;
    }
  }
}

// `pending` is part of the position: after a character lands in column 80 the cursor stays there
// and the line breaks only when more is written. (1, 80) with and without it are different states,
// as the next Write behaves differently.
void ExpectCursor(const std::string& name, TextCursor expected) {
  const TextCursor actual = CursorPosition();
  EXPECT_TRUE(actual.row == expected.row && actual.col == expected.col && actual.pending == expected.pending)
      << name << ": cursor at " << actual.row << "," << actual.col << (actual.pending ? " pending" : "")
      << ", expected " << expected.row << "," << expected.col << (expected.pending ? " pending" : "");
}

class ConsoleTest : public ::testing::Test {
 protected:
  // The console is state shared by free functions, not owned by the fixture, so it is reset on
  // both sides: no test inherits colours, text or a waiting cursor from another.
  void SetUp() override { ResetConsole(); }
  void TearDown() override { ResetConsole(); }
};

// `run` drives the console from its reset state; `rows` lists only the rows that are not blank,
// and `cursor` is where the run must leave it.
struct WriteCase {
  const char* name;
  std::function<void()> run;
  Rows rows;
  TextCursor cursor;
};

// Exactly one full row, so writing it from column 1 leaves the cursor waiting at column 80.
const std::string k80(80, 'x');
const std::string kTitle = "Pavok - Mouse Control Interface Subroutines";

// Text that fits between the cursor and column 80 is written in place; longer text first moves to
// the next row, unless it already starts in column 1. From column 75 six characters fit, so
// "abcdef" stays and "abcdefg" moves. A code 13 counts too: from column 19 there is room for 62,
// so 62 letters and a code 13 move to row 2. In the error report, the clock ends in column 79,
// leaving one column, so "Error #" goes to row 3. Strings holding a zero byte are given their
// length, or they would end there.
TEST_F(ConsoleTest, WriteRules) {
  // clang-format off
  const WriteCase cases[] = {
      {"text that fits the rest of the row", [] { Locate(1, 75); Write("abcdef"); },
       {{1, RowWith(75, "abcdef")}}, {1, 80, true}},
      {"text one longer than the rest starts on the next row", [] { Locate(1, 75); Write("abcdefg"); },
       {{2, RowWith(1, "abcdefg")}}, {2, 8, false}},
      {"long text from column 1 runs on to the next row", [] { Locate(3, 1); Write(k80 + "yyy"); },
       {{3, k80}, {4, RowWith(1, "yyy")}}, {4, 4, false}},
      {"one character after column 80 goes to the next row",
       [] { Locate(1, 75); Write("abcdef"); Write("g"); },
       {{1, RowWith(75, "abcdef")}, {2, RowWith(1, "g")}}, {2, 2, false}},
      {"longer text after column 80 breaks the line once",
       [] { Locate(1, 75); Write("abcdef"); Write("gh"); },
       {{1, RowWith(75, "abcdef")}, {2, RowWith(1, "gh")}}, {2, 3, false}},
      {"empty text keeps the cursor waiting", [] { Locate(1, 80); Write("a"); Write(""); },
       {{1, RowWith(80, "a")}}, {1, 80, true}},
      {"code 13 goes to column 1 of the next row", [] { Locate(5, 10); Write("ab\rcd"); },
       {{5, RowWith(10, "ab")}, {6, RowWith(1, "cd")}}, {6, 3, false}},
      {"code 13 after column 80 breaks once", [] { Locate(5, 1); Write(k80 + "\r"); },
       {{5, k80}}, {6, 1, false}},
      {"a trailing code 13 counts in the length",
       [] { Locate(1, 19); Write(std::string(62, 'y') + "\r"); },
       {{2, std::string(62, 'y') + std::string(18, ' ')}}, {3, 1, false}},
      {"locate ends the wait at column 80", [] { Locate(3, 1); Write(k80); Locate(5, 5); Write("z"); },
       {{3, k80}, {5, RowWith(5, "z")}}, {5, 6, false}},
      {"locate keeps to the screen", [] { Locate(0, 99); Write("a"); Locate(30, -5); Write("b"); },
       {{1, RowWith(80, "a")}, {25, RowWith(1, "b")}}, {25, 2, false}},
      {"other control codes are glyphs", [] { Write(std::string("\a\n\t\x1b\0", 5)); },
       {{1, RowWith(1, std::string("\a\n\t\x1b\0", 5))}}, {1, 6, false}},
      {"WriteLine of nothing after column 80 is one line break",
       [] { Locate(2, 1); Write(k80); WriteLine(""); Write("n"); },
       {{2, k80}, {3, RowWith(1, "n")}}, {3, 2, false}},
      {"title line centred as at start-up",
       [] { WriteLine(""); Write(std::string(18, ' ')); Write(kTitle + "\r"); },
       {{2, RowWith(19, kTitle)}}, {3, 1, false}},
      {"error report after the clock line starts on the next row",
       [] { Locate(2, 72); Write("12:00:00"); Write("Error #"); WriteNumber(1); WriteLine("returned by PavokWin."); },
       {{2, RowWith(72, "12:00:00")}, {3, RowWith(1, "Error # 1 returned by PavokWin.")}}, {4, 1, false}},
      {"number that does not fit starts on the next row", [] { Locate(1, 78); WriteNumber(123); },
       {{2, RowWith(1, " 123 ")}}, {2, 6, false}},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Cases that never call Locate rely on this to start at row 1, column 1.
    ResetConsole();
    c.run();
    ExpectScreen(c.name, c.rows);
    ExpectCursor(c.name, c.cursor);
  }
}

// Scrolling moves rows 1 to 24 only, and the cursor ends on row 24 even when the break came from
// row 25. Filling row 24 to column 80 does not scroll by itself; the next character does, so the
// 80 characters are then expected on row 23 and the "q" on row 24. On row 25, "ab" fills columns
// 79 and 80 and stays there, while "c" lands on the freshly blanked row 24.
TEST_F(ConsoleTest, Scrolling) {
  // clang-format off
  const WriteCase cases[] = {
      {"code 13 on row 24 scrolls rows 1 to 24", [] { LabelRows(); Locate(24, 1); Write("\r"); },
       LabelledRowsScrolledBy(1), {24, 1, false}},
      {"code 13 on row 25 scrolls rows 1 to 24 and goes to row 24", [] { LabelRows(); Locate(25, 1); Write("\r"); },
       LabelledRowsScrolledBy(1), {24, 1, false}},
      {"two line breaks on row 24 scroll twice", [] { LabelRows(); Locate(24, 1); Write("\r\r"); },
       LabelledRowsScrolledBy(2), {24, 1, false}},
      {"80 characters on row 24 scroll nothing",
       [] { LabelRows(); Locate(24, 1); Write(k80); },
       [] { Rows r = LabelledRowsScrolledBy(0); r[24] = k80; return r; }(), {24, 80, true}},
      {"a character after column 80 of row 24 scrolls",
       [] { LabelRows(); Locate(24, 1); Write(k80); Write("q"); },
       [] { Rows r = LabelledRowsScrolledBy(1); r[23] = k80; r[24] = RowWith(1, "q"); return r; }(), {24, 2, false}},
      {"writing past column 80 of row 25 continues on row 24",
       [] { LabelRows(); Locate(25, 79); Write("ab"); Write("c"); },
       [] { Rows r = LabelledRowsScrolledBy(1); r[24] = RowWith(1, "c"); r[25] = RowWith(1, Label(25)).substr(0, 78) + "ab"; return r; }(),
       {24, 2, false}},
  };
  // clang-format on
  for (const auto& c : cases) {
    // LabelRows overwrites just the first few columns, so without the reset the tail of an earlier
    // case's full row would show behind a label.
    ResetConsole();
    c.run();
    ExpectScreen(c.name, c.rows);
    ExpectCursor(c.name, c.cursor);
  }
}

// Each row is 1 + 78 + 1 = 80 characters. The frame depends on the delayed line break: if column
// 80 broke the line at once, the bottom row would scroll the top border off the screen.
TEST_F(ConsoleTest, MenuFrameRowsFillRowsOneToTwentyFour) {
  const std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
  const std::string side = "\xBA" + std::string(78, ' ') + "\xBA";
  const std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
  Rows rows;
  ClearScreen();
  SetColours(7, 0);
  for (int row = 1; row <= 24; ++row) {
    rows[row] = row == 1 ? top : row == 24 ? bottom : side;
    // No Locate is needed: ClearScreen homes the cursor, and each full row leaves it waiting at
    // column 80, so the next Write begins one row down.
    Write(rows[row]);
  }
  ExpectScreen("frame", rows);
  ExpectCursor("frame", {24, 80, true});
}

// A cell keeps the colours in force when it was written, so the second SetColours must not alter
// "ab". Column 4 was never written and still has the attribute from the reset.
TEST_F(ConsoleTest, CellsTakeTheCurrentColours) {
  SetColours(0, 7);
  Write("ab");
  SetColours(7, 0);
  Write("c");
  EXPECT_EQ(ScreenMemory().at(1, 1).attr, 0x70);
  EXPECT_EQ(ScreenMemory().at(1, 2).attr, 0x70);
  EXPECT_EQ(ScreenMemory().at(1, 3).attr, 0x07);
  EXPECT_EQ(ScreenMemory().at(1, 4).attr, 0x07);
}

// The cursor is first moved away and the colours changed, so neither homing nor the new attribute
// can pass by merely matching the reset state.
TEST_F(ConsoleTest, ClearScreenUsesCurrentColoursAndHomes) {
  Locate(10, 10);
  Write("abc");
  SetColours(0, 7);
  ClearScreen();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell cell = ScreenMemory().at(row, col);
      // ASSERT ends the test at the first bad cell; otherwise a failed clear could report all
      // 2000.
      ASSERT_TRUE(cell.ch == ' ' && cell.attr == 0x70) << "cell " << row << "," << col;
    }
  }
  ExpectCursor("clear", {1, 1, false});
}

// The colours change after the labels are written, so the new blank row (0x70) can be told from
// cells that merely moved or stayed (0x07).
TEST_F(ConsoleTest, ScrollBlanksRowTwentyFourInCurrentColours) {
  LabelRows();
  SetColours(0, 7);
  Locate(24, 1);
  Write("\r");
  for (int col = 1; col <= kScreenCols; ++col) {
    ASSERT_EQ(ScreenMemory().at(24, col), (Cell{' ', 0x70})) << "column " << col;
  }
  EXPECT_EQ(ScreenMemory().at(25, 1), (Cell{'r', 0x07})) << "row 25 must not move";
}

// The foreground's low four bits go in bits 0 to 3, the background's low three in bits 4 to 6, and
// a foreground of 16 or more sets bit 7. So 23 on 0 is 0x80 + 0x07 = 0x87, and background 9 keeps
// only 1, giving 0x12.
TEST_F(ConsoleTest, SetColoursAttribute) {
  struct Case {
    int fg, bg;
    std::uint8_t attr;
  };
  const Case cases[] = {{7, 0, 0x07}, {0, 7, 0x70}, {15, 1, 0x1F}, {23, 0, 0x87}, {31, 4, 0xCF}, {2, 9, 0x12}};
  for (const auto& c : cases) {
    SetColours(c.fg, c.bg);
    EXPECT_EQ(CurrentAttribute(), c.attr) << "SetColours(" << c.fg << ", " << c.bg << ")";
  }
}

// A number takes a blank in place of the minus sign when it is not negative, and a blank after it
// either way. INT_MIN is included because its magnitude does not fit an int, so code that simply
// negates it would fail.
TEST_F(ConsoleTest, WriteNumberForms) {
  struct Case {
    int n;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {0, " 0 "},          {2, " 2 "},           {-2, "-2 "},
      {32767, " 32767 "},  {-32768, "-32768 "},  {INT_MAX, " 2147483647 "},
      {INT_MIN, "-2147483648 "},
  };
  // clang-format on
  for (const auto& c : cases) {
    ResetConsole();
    WriteNumber(c.n);
    const std::string expected = c.text;
    EXPECT_EQ(ScreenMemory().RowText(1), RowWith(1, expected)) << "WriteNumber(" << c.n << ")";
    // The cursor stands just past the trailing blank: " 0 " is three characters, so column 4.
    ExpectCursor("WriteNumber(" + std::to_string(c.n) + ")", {1, static_cast<int>(expected.size()) + 1, false});
  }
}

// Colours, cursor and cells are all changed first, so a reset that missed one of them would show.
TEST_F(ConsoleTest, ResetConsoleRestoresStartState) {
  SetColours(0, 7);
  Locate(12, 40);
  Write("abc");
  ResetConsole();
  EXPECT_EQ(CurrentAttribute(), kNormalAttribute);
  VideoMemory blank;
  blank.Fill(Cell{' ', kNormalAttribute});
  // Compares whole cells, attributes included, which ExpectScreen would not do.
  EXPECT_TRUE(ScreenMemory() == blank);
  ExpectCursor("reset", {1, 1, false});
}

}  // namespace
}  // namespace pavok

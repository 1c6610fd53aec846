// SPDX-License-Identifier: MIT
// The PC's other text modes: the console's rules at the mode's last row and column,
// and the notice for a terminal too small for the mode.
#include <gtest/gtest.h>

#include <string>

#include "PAVOKI33.h"
#include "PAVOKTRM.h"
#include "PAVOKTST.h"
#include "platform/console/console.h"
#include "platform/runtime/size_notice.h"

namespace pavok {
namespace {

struct ModeCase {
  const char* name;
  ScreenSize size;
};

const ModeCase kModes[] = {
    {"80x25", {25, 80}},
    {"80x43", {43, 80}},
    {"80x50", {50, 80}},
    {"40x25", {25, 40}},
};

class TextMode : public ::testing::TestWithParam<ModeCase> {};

// Lines written past the bottom scroll every row but the last, which stays put; a
// text longer than the rest of the row breaks at the mode's last column.
TEST_P(TextMode, TeletypeRulesAtTheModesEdges) {
  const ScreenSize size = GetParam().size;
  Console console;
  ASSERT_TRUE(console.SetMode(size));
  EXPECT_EQ(console.Size(), size);
  console.Locate(size.rows, 1);
  console.Write("status");
  console.Locate(1, 1);
  for (int line = 1; line <= size.rows + 5; ++line) console.WriteLine("line " + std::to_string(line));
  // The last line's break scrolled once more: the row above the last is blank.
  const std::string last = "line " + std::to_string(size.rows + 5);
  EXPECT_EQ(console.Memory().RowText(size.rows - 1), std::string(static_cast<std::size_t>(size.cols), ' '));
  EXPECT_EQ(console.Memory().RowText(size.rows - 2).substr(0, last.size()), last);
  EXPECT_EQ(console.Memory().RowText(size.rows - 3).substr(0, last.size()), "line " + std::to_string(size.rows + 4));
  EXPECT_EQ(console.Cursor().row, size.rows - 1);
  EXPECT_EQ(console.Memory().RowText(size.rows).substr(0, 6), "status");

  console.Locate(3, size.cols - 2);
  console.Write("abcd");  // longer than the 3 cells left: a line break first
  EXPECT_EQ(console.Memory().RowText(4).substr(0, 4), "abcd");
  console.Locate(5, size.cols);
  console.Write("z");
  EXPECT_EQ(console.Cursor().row, 5);
  EXPECT_TRUE(console.Cursor().pending);
  EXPECT_EQ(console.Memory().RowText(5).back(), 'z');
  EXPECT_EQ(console.Memory().RowText(5).size(), static_cast<std::size_t>(size.cols));

  console.Locate(999, 999);
  EXPECT_EQ(console.Cursor().row, size.rows);
  EXPECT_EQ(console.Cursor().col, size.cols);
}

// The notice names the mode's size, and xterm's resize with it.
TEST_P(TextMode, NoticeNamesTheModesSize) {
  const ScreenSize size = GetParam().size;
  const auto lines = SizeNotice(80, 20, size, {SizeTool::kXtermResize, ""}, false);
  const std::string needed = std::to_string(size.cols) + "x" + std::to_string(size.rows);
  std::string text;
  for (const std::string& line : lines) text += line + " ";
  EXPECT_NE(text.find("at least " + needed + ";"), std::string::npos) << text;
  EXPECT_NE(text.find("resize -s " + std::to_string(size.rows) + " " + std::to_string(size.cols)), std::string::npos)
      << text;
}

INSTANTIATE_TEST_SUITE_P(Modes, TextMode, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& param_info) {
                           return std::string("m") + param_info.param.name;
                         });

// A mode set clears the screen in the current colours and homes the cursor, as the
// PC's did; a size that is no text mode changes nothing.
TEST(TextModeSet, ClearsAndRefusesOtherSizes) {
  Console console;
  console.SetColours(14, 1);
  console.Locate(10, 10);
  console.Write("kept");
  for (const ScreenSize wrong : {ScreenSize{24, 80}, ScreenSize{25, 81}, ScreenSize{50, 40}, ScreenSize{0, 0},
                                 ScreenSize{-25, -80}, ScreenSize{51, 80}}) {
    EXPECT_FALSE(console.SetMode(wrong)) << wrong.cols << "x" << wrong.rows;
  }
  EXPECT_EQ(console.Size(), kDefaultScreen);
  EXPECT_EQ(console.Memory().RowText(10).substr(9, 4), "kept");

  const std::uint64_t changes = console.Changes();
  ASSERT_TRUE(console.SetMode({50, 80}));
  EXPECT_GT(console.Changes(), changes);
  EXPECT_EQ(console.Cursor().row, 1);
  EXPECT_EQ(console.Cursor().col, 1);
  for (const int row : {1, 10, 50}) {
    EXPECT_EQ(console.Memory().RowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(console.Memory().at(row, 80).attr, Attribute(14, 1)) << row;
  }
  ASSERT_TRUE(console.SetMode({25, 40}));
  EXPECT_EQ(console.Memory().RowText(25), std::string(40, ' '));
}

// A program in 80x50 on the test kit: the kit's terminal must grow to hold it, its
// reads reach row 50, and a click on row 40 is the driver's y 312.
std::string kit_seen;

int ProgramIn80x50() {
  if (PavokSetTextMode(80, 50) != 0) return 1;
  PavokConsoleStart();
  PavokLocate(50, 1);
  PavokWrite("row 50");
  PavokRegs r = {};
  r.x.ax = 0;
  PavokInt33(&r);
  for (;;) {
    r.x.ax = 3;
    PavokInt33(&r);
    if (r.x.bx & 1) break;
  }
  kit_seen = std::to_string(r.x.cx) + "," + std::to_string(r.x.dx);
  PavokConsoleEnd();
  return 0;
}

TEST(TextModeKit, ScreenReadsAndClicksReachTheModesRows) {
  ASSERT_EQ(PavokTestBegin(), PAVOK_TEST_OK);
  ASSERT_EQ(PavokTestResize(50, 80), PAVOK_TEST_OK);
  ASSERT_EQ(PavokTestPress(40, 30, 1), PAVOK_TEST_OK);
  int status = -1;
  ASSERT_EQ(PavokTestRun(ProgramIn80x50, &status), PAVOK_TEST_RETURNED);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(kit_seen, "232,312");
  char row[128];
  ASSERT_GE(PavokTestRow(50, row, sizeof row, PAVOK_TEST_UTF8), 0);
  EXPECT_STREQ(row, "row 50");
  EXPECT_EQ(PavokTestRow(51, row, sizeof row, PAVOK_TEST_UTF8), PAVOK_TEST_ERROR);
  unsigned char ch = 0;
  EXPECT_EQ(PavokTestCell(50, 80, &ch, nullptr), PAVOK_TEST_OK);
  PavokTestEnd();
}

}  // namespace
}  // namespace pavok

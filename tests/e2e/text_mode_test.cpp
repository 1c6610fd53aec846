// SPDX-License-Identifier: MIT
// A program in the PC's other text modes on a real terminal: the mode's rows and
// columns drawn, the notice with the mode's size where the terminal is smaller, and
// a change of mode that leaves nothing of the last one behind.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

constexpr Duration kWait(5000);

StartOptions ModeOptions(int cols, int rows, int term_cols, int term_rows) {
  StartOptions options;
  options.argv = {PAVOK_TEXTMODE_PATH, std::to_string(cols), std::to_string(rows)};
  options.cols = term_cols;
  options.rows = term_rows;
  return options;
}

// Nothing shows at the cell.
bool Blank(const PtyTerminal& t, int row, int col) {
  return t.Row(row).substr(static_cast<std::size_t>(col - 1), 1) == " ";
}

void Quit(PtyTerminal& t) {
  ASSERT_TRUE(t.Send("q"));
  const auto status = t.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, ExitedWith(0));
  ExpectRestored(t);
}

struct ModeCase {
  const char* name;
  int cols, rows;
};

class TextModes : public ::testing::TestWithParam<ModeCase> {};

// On a terminal of 80x50 each mode draws its first and last row and its last
// column, its mouse reaches the mode's last cell, and lines written past the bottom
// scroll all but the last row.
TEST_P(TextModes, DrawnToTheModesLastRowAndColumn) {
  const ModeCase& m = GetParam();
  PtyTerminal t;
  std::string error;
  ASSERT_TRUE(t.Start(ModeOptions(m.cols, m.rows, 80, 50), &error)) << error;
  const std::string mode = "mode " + std::to_string(m.cols) + "x" + std::to_string(m.rows);
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(1, mode) && t.RowContains(m.rows, "last row"); }, kWait))
      << t.Dump();
  EXPECT_EQ(t.Row(2).substr(static_cast<std::size_t>(m.cols - 1), 1), "|") << t.Dump();
  if (m.cols < 80) {
    EXPECT_TRUE(Blank(t, 2, m.cols + 1)) << t.Dump();
  }
  if (m.rows < 50) {
    EXPECT_EQ(t.Row(m.rows + 1).find_first_not_of(' '), std::string::npos) << t.Dump();
  }

  // The driver's virtual screen is the mode's, 8 pixels per cell; a report from the
  // mode's far corner reaches its last pixel cell.
  const std::string max = "max " + std::to_string(m.cols * 8 - 1) + "," + std::to_string(m.rows * 8 - 1);
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(4, max); }, kWait)) << t.Dump();
  ASSERT_TRUE(t.Send(PtyTerminal::SgrMotion(m.cols, m.rows)));
  const std::string corner =
      "mouse " + std::to_string((m.cols - 1) * 8) + "," + std::to_string((m.rows - 1) * 8) + " buttons 0";
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(3, corner); }, kWait)) << t.Dump();
  ASSERT_TRUE(t.Send(PtyTerminal::SgrPress(m.cols / 2, m.rows - 1)));
  const std::string pressed =
      "mouse " + std::to_string((m.cols / 2 - 1) * 8) + "," + std::to_string((m.rows - 2) * 8) + " buttons 1";
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(3, pressed); }, kWait)) << t.Dump();
  ASSERT_TRUE(t.Send(PtyTerminal::SgrRelease(m.cols / 2, m.rows - 1)));
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(3, "buttons 0"); }, kWait)) << t.Dump();

  ASSERT_TRUE(t.Send("w"));
  const std::string last = "line 60";
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(m.rows - 2, last); }, kWait)) << t.Dump();
  EXPECT_TRUE(t.RowContains(m.rows, "last row " + std::to_string(m.rows))) << t.Dump();
  Quit(t);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextModes,
                         ::testing::Values(ModeCase{"m80x25", 80, 25}, ModeCase{"m80x43", 80, 43},
                                           ModeCase{"m80x50", 80, 50}, ModeCase{"m40x25", 40, 25}),
                         [](const ::testing::TestParamInfo<ModeCase>& param_info) { return param_info.param.name; });

// A terminal of 80x30 cannot hold 80x43: the notice says what the mode needs; once
// the terminal is large enough the screen comes.
TEST(TextModeNotice, NamesTheModeAndGivesWayWhenTheTerminalGrows) {
  PtyTerminal t;
  std::string error;
  ASSERT_TRUE(t.Start(ModeOptions(80, 43, 80, 30), &error)) << error;
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(1, "at least 80x43; this one is 80x30."); }, kWait)) << t.Dump();
  t.Resize(80, 43);
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(1, "mode 80x43") && t.RowContains(43, "last row 43"); }, kWait))
      << t.Dump();
  Quit(t);
}

// From 80x50 to 40x25 and on: each mode's screen alone, nothing left below or
// beside it.
TEST(TextModeChange, LeavesNothingOfTheLastMode) {
  PtyTerminal t;
  std::string error;
  ASSERT_TRUE(t.Start(ModeOptions(80, 25, 80, 50), &error)) << error;
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(25, "last row 25"); }, kWait)) << t.Dump();
  ASSERT_TRUE(t.Send("m"));
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(43, "last row 43"); }, kWait)) << t.Dump();
  EXPECT_FALSE(t.RowContains(25, "last row")) << t.Dump();
  ASSERT_TRUE(t.Send("m"));
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(50, "last row 50"); }, kWait)) << t.Dump();
  EXPECT_FALSE(t.RowContains(43, "last row")) << t.Dump();
  EXPECT_TRUE(t.RowContains(4, "max 639,399")) << "the driver did not follow the mode set\n" << t.Dump();
  ASSERT_TRUE(t.Send("m"));
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(1, "mode 40x25") && t.RowContains(25, "last row 25"); }, kWait))
      << t.Dump();
  for (const int row : {26, 43, 50}) EXPECT_EQ(t.Row(row).find_first_not_of(' '), std::string::npos) << row;
  EXPECT_TRUE(Blank(t, 2, 41)) << t.Dump();
  Quit(t);
}

// A signal that ends a program in 80x50 leaves the shell's prompt below row 50, not
// in the middle of what it drew.
TEST(TextModeSignal, TheEndLeavesTheCursorBelowTheModesRows) {
  PtyTerminal t;
  std::string error;
  ASSERT_TRUE(t.Start(ModeOptions(80, 50, 80, 55), &error)) << error;
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(50, "last row 50"); }, kWait)) << t.Dump();
  t.Kill(SIGTERM);
  const auto status = t.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, KilledBy(SIGTERM)) << status->Describe();
  ExpectRestored(t);
  const auto [row, col] = t.CursorPosition();
  EXPECT_EQ(row, 51) << t.Dump();
  EXPECT_EQ(col, 1);
}

}  // namespace
}  // namespace pavok::e2e

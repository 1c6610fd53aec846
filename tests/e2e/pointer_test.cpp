// SPDX-License-Identifier: MIT
// A program of its own (examples/clicks.c) turns the mouse cursor on through the
// driver: the inverted cell follows the pointer as the terminal reports motion, and
// a click comes back as its press and release cells.
#include <gtest/gtest.h>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

constexpr Duration kWait(5000);

int InvertedCells(const PtyTerminal& t) {
  int inverted = 0;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) inverted += Inverted(t.Cell(row, col));
  return inverted;
}

TEST(Pointer, TheInvertedCellFollowsMotionAndClicksReportTheirCells) {
  PtyTerminal t;
  std::string error;
  StartOptions options;
  options.argv = {PAVOK_CLICKS_PATH};
  ASSERT_TRUE(t.Start(options, &error)) << error;
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(1, "Click anywhere"); }, kWait)) << t.Dump();
  ASSERT_NE(t.MouseMode(), 0) << "mouse reporting is off";

  struct Move {
    int col, row;
  };
  for (Move m : {Move{10, 5}, Move{30, 8}, Move{80, 25}, Move{1, 1}}) {
    ASSERT_TRUE(t.Send(PtyTerminal::SgrMotion(m.col, m.row)));
    // A frame may arrive in two reads, the new cell before the old one is put back.
    ASSERT_TRUE(t.WaitFor([&] { return Inverted(t.Cell(m.row, m.col)) && InvertedCells(t) == 1; }, kWait))
        << "no single inverted cell at " << m.col << "," << m.row << " (" << InvertedCells(t)
        << " inverted; the old pointer cell was not put back?)\n"
        << t.Dump();
  }

  ASSERT_TRUE(t.Send(PtyTerminal::SgrPress(30, 8) + PtyTerminal::SgrRelease(33, 9)));
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(3, "pressed at 8,30 released at 9,33"); }, kWait)) << t.Dump();

  ASSERT_TRUE(t.Send("q"));
  auto status = t.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, ExitedWith(0));
  ExpectRestored(t);
}

}  // namespace
}  // namespace pavok::e2e

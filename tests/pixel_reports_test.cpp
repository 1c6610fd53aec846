// SPDX-License-Identifier: MIT
// Mouse reports in pixels: when the terminal's answers make them worth asking for,
// from which answer on the reports count pixels, how a pixel becomes a cell and a
// place in it, and what the driver makes of that place.
#include "platform/runtime/pixel_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mouse/driver_functions.h"
#include "platform/mouse/terminal_mouse.h"
#include "support/registers.h"

namespace pavok {
namespace {

TerminalReply Mode(int mode, int value) {
  TerminalReply reply;
  reply.mode = mode;
  reply.value = value;
  return reply;
}
TerminalReply Cell(int width, int height) {
  TerminalReply reply;
  reply.kind = TerminalReply::Kind::kCellSize;
  reply.width = width;
  reply.height = height;
  return reply;
}

using Action = PixelReports::Action;
using testing::Regs;

struct Answer {
  TerminalReply reply;
  int entry;
  Action action;  // what the caller is to do
  bool on;        // pixel reports in force for that entry after it
};

struct HandshakeCase {
  const char* name;
  std::vector<Answer> answers;
};

// clang-format off
const HandshakeCase kHandshakes[] = {
    {"cell size, known and off, then set", {
        {Cell(8, 16), 1, Action::kNothing, false},
        {Mode(1016, 2), 1, Action::kAskForPixels, false},
        {Mode(1016, 1), 1, Action::kNothing, true}}},
    {"reset for good is known too, set for good is on", {
        {Cell(9, 18), 1, Action::kNothing, false},
        {Mode(1016, 4), 1, Action::kAskForPixels, false},
        {Mode(1016, 3), 1, Action::kNothing, true}}},
    {"no cell size: not asked for", {
        {Mode(1016, 2), 1, Action::kNothing, false}}},
    {"not known, or another mode", {
        {Cell(8, 16), 1, Action::kNothing, false},
        {Mode(1016, 0), 1, Action::kNothing, false},
        {Mode(1006, 2), 1, Action::kNothing, false},
        {Mode(1006, 1), 1, Action::kNothing, false}}},
    {"a new entry (after a child's run) counts cells until it is set again", {
        {Cell(8, 16), 1, Action::kNothing, false},
        {Mode(1016, 1), 1, Action::kNothing, true},
        {Mode(1016, 2), 2, Action::kAskForPixels, false},
        {Mode(1016, 1), 2, Action::kNothing, true}}},
};
// clang-format on

TEST(PixelReports, HandshakeFromTheTerminalsAnswers) {
  for (const HandshakeCase& c : kHandshakes) {
    PixelReports pixels;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      const Answer& a = c.answers[i];
      EXPECT_EQ(pixels.OnReply(a.reply, a.entry), a.action) << c.name << ", answer " << i;
      EXPECT_EQ(pixels.On(a.entry), a.on) << c.name << ", answer " << i;
    }
  }
}

MouseReport At(int col, int row) {
  MouseReport report;
  report.action = MouseReport::Action::Press;
  report.button = MouseReport::Button::Left;
  report.col = col;
  report.row = row;
  return report;
}

// A terminal that does not answer the cell size (xterm keeps its window
// operations) gives it in its window size; a new size (a new font) is taken again
// from the window, while an answered size is asked again.
TEST(PixelReports, TheWindowsSizeStandsInForAnUnansweredCellSize) {
  PixelReports window;
  EXPECT_EQ(window.OnReply(Mode(1016, 2), 1, CellPixels{6, 13}), Action::kAskForPixels);
  EXPECT_EQ(window.OnReply(Mode(1016, 1), 1, CellPixels{6, 13}), Action::kNothing);
  ASSERT_TRUE(window.On(1));
  EXPECT_EQ(window.ToCells(At(480, 325), 1).col, 80);
  EXPECT_EQ(window.ToCells(At(480, 325), 1).row, 25);
  EXPECT_FALSE(window.OnResize(CellPixels{12, 26}));
  EXPECT_EQ(window.ToCells(At(960, 650), 1).col, 80);
  EXPECT_EQ(window.ToCells(At(960, 650), 1).row, 25);

  PixelReports answered;
  answered.OnReply(Cell(8, 16), 1, CellPixels{6, 13});
  answered.OnReply(Mode(1016, 1), 1, CellPixels{6, 13});
  EXPECT_EQ(answered.ToCells(At(640, 400), 1).col, 80);  // the answer, not the window
  EXPECT_TRUE(answered.OnResize(CellPixels{6, 13}));

  PixelReports neither;
  EXPECT_EQ(neither.OnReply(Mode(1016, 2), 1, CellPixels{}), Action::kNothing);
}

// Pixels count from 1, as the cells do; the place in the cell is in the driver's
// eighths.
TEST(PixelReports, PixelsBecomeCellsAndAPlaceInThem) {
  PixelReports pixels;
  pixels.OnReply(Cell(8, 16), 1);
  pixels.OnReply(Mode(1016, 1), 1);
  struct Case {
    int px, py;
    int col, row, sub_x, sub_y;
  };
  for (const Case c : {Case{1, 1, 1, 1, 0, 0}, Case{8, 16, 1, 1, 7, 7}, Case{9, 17, 2, 2, 0, 0},
                       Case{333, 170, 42, 11, 4, 4}, Case{640, 400, 80, 25, 7, 7}}) {
    const MouseReport cells = pixels.ToCells(At(c.px, c.py), 1);
    EXPECT_EQ(cells.col, c.col) << c.px;
    EXPECT_EQ(cells.row, c.row) << c.py;
    EXPECT_EQ(cells.sub_x, c.sub_x) << c.px;
    EXPECT_EQ(cells.sub_y, c.sub_y) << c.py;
    EXPECT_EQ(cells.action, MouseReport::Action::Press);
  }
  // Another entry: the terminal left pixel reports; the report is in cells.
  const MouseReport untouched = pixels.ToCells(At(33, 7), 2);
  EXPECT_EQ(untouched.col, 33);
  EXPECT_EQ(untouched.row, 7);
  EXPECT_EQ(untouched.sub_x, 0);
}

// A place in the cell moves the driver's position within the cell, and its
// mickeys count per pixel: 8 per 8 pixels across, 16 down at the default ratio.
TEST(PixelReports, TheDriverTakesThePlaceInTheCell) {
  TerminalMouseDriver driver;
  Registers regs = Regs(kResetAndStatus);
  driver.Interrupt(regs);
  MouseReport report;
  report.col = 42;
  report.row = 11;
  report.sub_x = 4;
  report.sub_y = 4;
  driver.Report(report);
  regs = Regs(3);
  driver.Interrupt(regs);
  EXPECT_EQ(regs.CX, 332);
  EXPECT_EQ(regs.DX, 84);
  regs = Regs(11);
  driver.Interrupt(regs);  // counts from the first report
  report.sub_x = 5;
  report.sub_y = 6;
  driver.Report(report);
  report.col = 43;
  report.sub_x = 0;
  driver.Report(report);
  regs = Regs(11);
  driver.Interrupt(regs);
  EXPECT_EQ(regs.CX, 4);  // 332 -> 333 -> 336
  EXPECT_EQ(regs.DX, 4);  // 84 -> 86, 2 pixels of 2 mickeys
  regs = Regs(3);
  driver.Interrupt(regs);
  EXPECT_EQ(regs.CX, 336);
  EXPECT_EQ(regs.DX, 86);
}

}  // namespace
}  // namespace pavok

// SPDX-License-Identifier: MIT
// Event handlers: the calls the driver owes them (which, in what order, with which
// registers), and how the library makes them at the poll point, as a program sees.
#include <gtest/gtest.h>

#include <PAVOKCOM.h>
#include <PAVOKI33.h>
#include <PAVOKTRM.h>
#include <PAVOKTST.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mouse/terminal_mouse.h"
#include "platform/runtime/driver_vector.h"
#include "support/mouse_reports.h"

namespace pavok {
namespace {

using Action = MouseReport::Action;
using Button = MouseReport::Button;

using testing::Move;
using testing::Report;
using testing::Wheel;
MouseReport Down(int col, int row, int modifiers = 0, Button button = Button::Left) {
  return Report(Action::Press, button, col, row, modifiers);
}
MouseReport Up(int col, int row, int modifiers = 0, Button button = Button::Left) {
  return Report(Action::Release, button, col, row, modifiers);
}
// Motion with the left button held, as a terminal reports a drag.
MouseReport Drag(int col, int row) { return Report(Action::Motion, Button::Left, col, row); }

void RoutineA(PavokRegs*) {}
void RoutineB(PavokRegs*) {}

// A call as "A ax bx cx dx si di".
std::string Describe(const HandlerCall& call) {
  const char* name = call.routine == &RoutineA ? "A" : call.routine == &RoutineB ? "B" : "?";
  const Registers& r = call.regs;
  return std::string(name) + " " + std::to_string(r.AX) + " " + std::to_string(r.BX) + " " + std::to_string(r.CX) +
         " " + std::to_string(r.DX) + " " + std::to_string(r.SI) + " " + std::to_string(r.DI);
}

Registers Install(int function, int mask, MouseHandler routine) {
  Registers r;
  r.AX = static_cast<std::int16_t>(function);
  r.CX = static_cast<std::int16_t>(mask);
  r.handler = routine;
  return r;
}

struct Case {
  const char* name;
  std::vector<Registers> calls;  // made first: handlers installed, 11h
  std::vector<MouseReport> reports;
  std::vector<std::string> want;  // the calls owed, in order
};

TEST(Int33Handlers, CallsOwedInOrderWithTheirRegisters) {
  constexpr int kShift = PAVOK_MOD_SHIFT;
  constexpr int kCtrl = PAVOK_MOD_CTRL;
  // clang-format off
  const std::vector<Case> cases = {
      {"0Ch left down and up: AX the event, BX the buttons after it, SI/DI its motion",
       {Install(0x0C, 0x06, RoutineA)},
       {Move(10, 10), Down(12, 10), Drag(13, 11), Up(13, 12)},
       {"A 2 1 88 72 16 0", "A 4 0 96 88 0 16"}},
      {"a mask bit not set is not called; a press that moves has both bits",
       {Install(0x0C, 0x0B, RoutineA)},
       {Move(10, 10), Down(10, 10), Up(10, 10), Down(11, 10, 0, Button::Right), Up(11, 10, 0, Button::Right)},
       {"A 2 1 72 72 0 0", "A 9 2 80 72 8 0"}},
      {"motion after motion is one call, its mickeys added; a press between is kept",
       {Install(0x0C, 0x7F, RoutineA)},
       {Move(10, 10), Move(11, 10), Move(12, 11), Down(12, 11), Drag(13, 11), Drag(14, 12)},
       {"A 1 0 88 80 16 16", "A 2 1 88 80 0 0", "A 1 1 104 88 16 16"}},
      {"the wheel (mask bit 7) after 11h: BH the steps, BL the buttons",
       {{Install(0x11, 0, nullptr)}, Install(0x0C, 0x80, RoutineA)},
       {Move(3, 2), Down(3, 2), Wheel(9, 9, -1), Wheel(9, 9, 2)},
       {"A 128 -255 16 8 0 0", "A 128 513 16 8 0 0"}},
      {"18h: called for its exact shift keys only",
       {Install(0x18, 0x22, RoutineB)},
       {Move(5, 5), Down(5, 5, kShift), Up(5, 5, kShift), Down(5, 5), Up(5, 5), Down(5, 5, kShift | kCtrl),
        Up(5, 5), Down(6, 5, kShift, Button::Right), Down(7, 5, kShift)},
       {"B 2 1 32 32 0 0", "B 2 1 48 32 8 0"}},
      {"0Ch and an 18h handler both match: the main one first",
       {Install(0x0C, 0x02, RoutineA), Install(0x18, 0x42, RoutineB)},
       {Down(5, 5, kCtrl), Up(5, 5, kCtrl), Down(5, 5)},
       {"A 2 1 32 32 0 0", "B 2 1 32 32 0 0", "A 2 1 32 32 0 0"}},
      {"14h's new handler takes the events from then on",
       {Install(0x0C, 0x02, RoutineA), Install(0x14, 0x04, RoutineB)},
       {Down(5, 5), Up(5, 5)},
       {"B 4 0 32 32 0 0"}},
      {"0Ch off: no calls",
       {Install(0x0C, 0x7F, RoutineA), Install(0x0C, 0, RoutineA)},
       {Move(10, 10), Down(10, 10), Up(11, 11)},
       {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    TerminalMouseDriver driver;
    for (Registers regs : c.calls) driver.Interrupt(regs);
    for (const MouseReport& report : c.reports) driver.Report(report);
    std::vector<std::string> got;
    HandlerCall call;
    while (driver.TakeHandlerCall(call)) got.push_back(Describe(call));
    EXPECT_EQ(got, c.want) << c.name;
  }
}

// A flood of clicks while watched, with a full report queue: every press and release
// is owed, in order, whatever motion is coalesced.
TEST(Int33Handlers, NoButtonEventIsLost) {
  TerminalMouseDriver driver;
  Registers install = Install(0x0C, 0x07, RoutineA);
  driver.Interrupt(install);
  Registers status;
  status.AX = 0x03;
  driver.Interrupt(status);  // watched: reports wait in the queue
  constexpr int kClicks = 1000;
  for (int i = 0; i < kClicks; ++i) {
    driver.Report(Move(1 + i % 80, 1));
    driver.Report(Move(1 + (i + 1) % 80, 2));
    driver.Report(Down(1 + i % 80, 3));
    driver.Report(Up(1 + i % 80, 3));
  }
  Registers counts;
  counts.AX = 0x0B;
  driver.Interrupt(counts);  // takes in what is still queued
  int downs = 0;
  int ups = 0;
  int expected_next = 2;  // a down, then an up, alternately
  HandlerCall call;
  while (driver.TakeHandlerCall(call)) {
    const int bits = call.regs.AX & 0x06;
    if (bits == 0) continue;
    ASSERT_EQ(bits, expected_next) << "after " << downs << " downs";
    if (bits == 2) ++downs;
    if (bits == 4) ++ups;
    expected_next = bits == 2 ? 4 : 2;
  }
  EXPECT_EQ(downs, kClicks);
  EXPECT_EQ(ups, kClicks);
}

// ---------------------------------------------------------------------------------
// Through the library, on the test kit: the calls come at the poll point.

std::vector<std::string> heard;
int depth = 0;
int deepest = 0;

void Recorder(PavokRegs* r) {
  ++depth;
  deepest = std::max(deepest, depth);
  const std::uint16_t ax = r->x.ax;
  const int buttons = r->h.bl;
  const int col = r->x.cx / 8 + 1;
  const int row = r->x.dx / 8 + 1;
  // A handler that asks the driver polls; it must not be called from inside itself.
  PavokRegs status{};
  status.x.ax = 3;
  PavokInt33(&status);
  heard.push_back(std::to_string(ax) + " " + std::to_string(buttons) + " at " + std::to_string(row) + "," +
                  std::to_string(col) + (r->handler == &Recorder ? "" : " (handler field?)"));
  --depth;
}

int ProgramWithHandlers() {
  if (PavokConsoleStart() < 0) return 1;
  PavokRegs r{};
  r.x.ax = 0;
  PavokInt33(&r);
  if (r.x.ax != 0xFFFF) return 2;
  r = PavokRegs{};
  r.x.ax = 0x0C;
  r.x.cx = PAVOK_INT33_LEFT_DOWN | PAVOK_INT33_LEFT_UP | PAVOK_INT33_RIGHT_DOWN;
  r.handler = &Recorder;
  PavokInt33(&r);
  r = PavokRegs{};
  r.x.ax = 0x18;
  r.x.cx = PAVOK_INT33_SHIFT | PAVOK_INT33_LEFT_DOWN;
  r.handler = &Recorder;
  PavokInt33(&r);
  char key[2];
  while (PavokPollKey(key) == 0) {
  }
  PavokConsoleEnd();
  return 0;
}

TEST(Int33Library, HandlersRunAtThePollPointNeverReentered) {
  heard.clear();
  depth = 0;
  deepest = 0;
  ASSERT_EQ(PavokTestBegin(), PAVOK_TEST_OK);
  PavokTestClick(5, 10, PAVOK_BUTTON_LEFT);
  PavokTestClick(6, 11, PAVOK_BUTTON_RIGHT);
  PavokTestKeys("\x1b[<4;20;7M\x1b[<4;20;7m");  // a Shift+click, as the terminal sends it
  PavokTestKeys("q");
  int status = -1;
  EXPECT_EQ(PavokTestRun(&ProgramWithHandlers, &status), PAVOK_TEST_RETURNED);
  EXPECT_EQ(status, 0);
  PavokTestEnd();
  // The Shift+click's press reaches the 0Ch handler and the 18h one (AX 2 each).
  EXPECT_EQ(heard, (std::vector<std::string>{"2 1 at 5,10", "4 0 at 5,10", "8 2 at 6,11", "2 1 at 7,20", "2 1 at 7,20",
                                             "4 0 at 7,20"}));
  EXPECT_EQ(deepest, 1);
}

// Without a driver the registers come back as they were: 00h reads "not installed".
TEST(Int33Library, WithoutADriverNothingChanges) {
  MouseDriver* previous = InstallMouseDriver(nullptr);
  PavokRegs r{};
  r.x.ax = 0;
  r.x.bx = 0x1234;
  r.x.es = 0x55;
  EXPECT_EQ(PavokInt33(&r), PAVOK_INT33_NO_DRIVER);
  EXPECT_EQ(r.x.ax, 0);
  EXPECT_EQ(r.x.bx, 0x1234);
  EXPECT_EQ(r.x.es, 0x55);
  EXPECT_EQ(PavokInt33(nullptr), PAVOK_INT33_NO_DRIVER);
  InstallMouseDriver(previous);
}

// The words and bytes of PavokRegs are the same registers, as the PC's REGS union.
TEST(Int33Library, BytesAreTheLowAndHighHalvesOfTheWords) {
  PavokRegs r{};
  r.x.ax = 0x1234;
  r.x.bx = 0xFF01;
  r.x.cx = 0x0280;
  r.x.dx = 0x7F00;
  EXPECT_EQ(r.h.al, 0x34);
  EXPECT_EQ(r.h.ah, 0x12);
  EXPECT_EQ(r.h.bl, 0x01);
  EXPECT_EQ(r.h.bh, 0xFF);
  EXPECT_EQ(r.h.cl, 0x80);
  EXPECT_EQ(r.h.ch, 0x02);
  EXPECT_EQ(r.h.dl, 0x00);
  EXPECT_EQ(r.h.dh, 0x7F);
}

// PavokInt33 and the routines share one driver: what one sets the other sees.
int ProgramSharingTheDriver() {
  PavokRegs r{};
  if (PavokConsoleStart() < 0) return 1;
  int16_t ck = 0;
  int16_t buttons = 0;
  PavokInt(&ck, &buttons);
  PavokLoc(5, 10);
  r = PavokRegs{};
  r.x.ax = 3;
  if (PavokInt33(r) != PAVOK_INT33_DONE || r.x.cx != 72 || r.x.dx != 32) return 3;
  r.x.ax = 7;
  r.x.cx = 80;
  r.x.dx = 80;
  PavokInt33(r);  // the pointer is held to column 11
  int16_t mk = 0, prow = 0, pcol = 0, rrow = 0, rcol = 0;
  PavokKey(&mk, &prow, &pcol, &rrow, &rcol);  // a click at row 3, column 40
  if (mk != 1 || prow != 3 || pcol != 11 || rcol != 11) return 4;
  // Disabled, the driver reports nothing: PavokKey sees no button and returns.
  r.x.ax = 0x1F;
  PavokInt33(r);
  PavokKey(&mk, &prow, &pcol, &rrow, &rcol);  // a click was made meanwhile
  if (mk != 0 || prow != 3 || pcol != 11) return 5;
  r.x.ax = 0x20;
  PavokInt33(r);
  PavokKey(&mk, &prow, &pcol, &rrow, &rcol);
  if (mk != 2 || prow != 9 || pcol != 11) return 6;
  PavokConsoleEnd();
  return 0;
}

TEST(Int33Library, SharesTheDriverWithTheRoutines) {
  ASSERT_EQ(PavokTestBegin(), PAVOK_TEST_OK);
  PavokTestClick(3, 40, PAVOK_BUTTON_LEFT);
  PavokTestClick(4, 4, PAVOK_BUTTON_LEFT);
  PavokTestClick(9, 50, PAVOK_BUTTON_RIGHT);
  int status = -1;
  EXPECT_EQ(PavokTestRun(&ProgramSharingTheDriver, &status), PAVOK_TEST_RETURNED);
  EXPECT_EQ(status, 0);
  PavokTestEnd();
}

}  // namespace
}  // namespace pavok

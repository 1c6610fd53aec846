// SPDX-License-Identifier: MIT
// The terminal mouse driver's whole function table, register by register: reports
// arrive, then one call; the reply is compared word by word, ES and the pointers too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mouse/terminal_mouse.h"
#include "support/mouse_reports.h"
#include "support/registers.h"

namespace pavok {
namespace {

using testing::RegisterDifference;
using Action = MouseReport::Action;
using Button = MouseReport::Button;

using testing::Move;
using testing::Report;
using testing::Wheel;
// Cells are 1-based and the driver answers in pixels, 8 to a cell: a press at 5,5 is read back as
// 32,32, from (5 - 1) * 8.
MouseReport Down(int col, int row, Button button = Button::Left, int modifiers = 0) {
  return Report(Action::Press, button, col, row, modifiers);
}
MouseReport Up(int col, int row, Button button = Button::Left, int modifiers = 0) {
  return Report(Action::Release, button, col, row, modifiers);
}
// The steps go into hwheel and not through Wheel(), so a case can show that sideways steps leave
// the count in BH at 0.
MouseReport SideWheel(int col, int row, int steps) {
  MouseReport report = Report(Action::Wheel, Button::None, col, row);
  report.hwheel = steps;
  return report;
}

// The routines do nothing because only their addresses are compared. There are four since 18h
// holds three handlers, and a fourth routine is needed to see one refused.
void RoutineA(PavokRegs*) {}
void RoutineB(PavokRegs*) {}
void RoutineC(PavokRegs*) {}
void RoutineD(PavokRegs*) {}

// All registers the interface has: the words, ES and the two pointers.
Registers R(int ax, int bx = 0, int cx = 0, int dx = 0, int si = 0, int di = 0) {
  // The fields not set below (BP, FLAGS, ES and the two pointers) stay as Registers initialises
  // them, so an expected reply built with R also demands that the driver left those alone.
  Registers r;
  // The registers are signed words, so a value with its top bit set is held as a negative number:
  // 0xFF01 becomes -255. Both sides of a comparison go through this cast and therefore agree.
  r.AX = static_cast<std::int16_t>(ax);
  r.BX = static_cast<std::int16_t>(bx);
  r.CX = static_cast<std::int16_t>(cx);
  r.DX = static_cast<std::int16_t>(dx);
  r.SI = static_cast<std::int16_t>(si);
  r.DI = static_cast<std::int16_t>(di);
  return r;
}
// Works on a copy and serves both columns of a step: in the call it hands a routine over, in the
// expected reply it names the routine that must come back.
Registers WithRoutine(Registers r, MouseHandler routine) {
  r.handler = routine;
  return r;
}

// Gives an empty string when the two agree, otherwise only the first mismatch found. The shared
// helper goes first; ES and the two pointers are compared here after it.
std::string Difference(const Registers& got, const Registers& want) {
  std::string diff = RegisterDifference(got, want);
  if (!diff.empty()) return diff;
  if (got.ES != want.ES) return "ES: got " + std::to_string(got.ES) + ", want " + std::to_string(want.ES);
  if (got.handler != want.handler) return "handler differs";
  if (got.buffer != want.buffer) return "buffer differs";
  return "";
}

// The expected side is the whole register set after the call, not just the answers, so registers
// the function keeps must be repeated. 0Bh called with BX 1, CX 2, DX 3 expects BX 1 again and
// only CX and DX replaced.
struct Step {
  std::vector<MouseReport> reports;  // applied before the call
  Registers in;
  Registers out;
};

// The steps of a case share one driver, so each starts from the state the earlier ones left, and
// their order matters.
struct Case {
  const char* name;
  std::vector<Step> steps;
};

// Each case on a new driver, not watched: reports apply as they come.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TerminalMouseDriver driver;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      for (const MouseReport& report : step.reports) driver.Report(report);
      // The driver writes its reply over the registers it is given, so it gets a copy; the step
      // keeps the call's own AX for the failure message.
      Registers regs = step.in;
      driver.Interrupt(regs);
      const std::string diff = Difference(regs, step.out);
      if (!diff.empty()) {
        ADD_FAILURE() << c.name << ", step " << i << " (AX " << step.in.AX << "): " << diff;
        // Later steps build on this one's state and would only repeat the failure, so the rest of
        // the case is skipped. The other cases still run.
        break;
      }
    }
  }
}

// The default text cursor's masks, as 27h answers them.
const int kScreenMask = static_cast<std::int16_t>(CursorOverlay{}.screen_mask);
const int kCursorMask = static_cast<std::int16_t>(CursorOverlay{}.cursor_mask);

// The mickeys the first motion of a case counts from: a report that moves nowhere.
const MouseReport kStart = Move(10, 10);

// The last pixel is the cell count times 8, less 1: 80 columns give 639 and 25 rows give 199.
// Reset puts the pointer at half the size, rounded down to a cell: 640 / 2 is 320, and 200 / 2 is
// 100, which becomes 96. In the 32h answer bit 15 stands for 25h and each lower bit for the next
// function, so 0x640C has bits 14, 13, 10, 3 and 2 set: 26h, 27h, 2Ah, 31h and 32h.
TEST(Int33Functions, ResetVersionAndScreen) {
  // clang-format off
  RunCases({
      {"00h: installed, two buttons; other registers kept",
       {{{}, R(0x00, 7, 8, 9, 10, 11), R(-1, -1, 8, 9, 10, 11)}}},
      {"21h: as 00h",
       {{{Move(3, 3)}, R(0x21, 7, 8, 9), R(-1, -1, 8, 9)},
        {{}, R(0x03), R(0x03, 0, 320, 96)}}},
      {"24h: version 8.20, PS/2, IRQ 0",
       {{{}, R(0x24, 1, 2, 3), R(0x24, 0x0820, 0x0400, 3)}}},
      {"26h: enabled, the 80x25 screen's last pixels",
       {{{}, R(0x26, 5, 6, 7), R(0x26, 0, 639, 199)}}},
      {"26h is the screen's, whatever the limits",
       {{{}, R(0x07, 0, 8, 16), R(0x07, 0, 8, 16)},
        {{}, R(0x26, 5, 6, 7), R(0x26, 0, 639, 199)}}},
      {"2Ah: the hide counter after reset, hot spot 0,0, PS/2",
       {{{}, R(0x2A, 1, 2, 3), R(-1, 0, 0, 4)}}},
      {"31h: the limits, the whole screen after reset",
       {{{}, R(0x31, 1, 2, 3), R(0, 0, 639, 199)}}},
      {"32h: 26h, 27h, 2Ah, 31h and 32h answered",
       {{{}, R(0x32, 1, 2, 3), R(0x640C, 1, 2, 3)}}},
      {"11h: the wheel interface, one wheel; BX and DX kept",
       {{{}, R(0x11, 1, 2, 3), R(0x574D, 1, 1, 3)}}},
  });
  // clang-format on
}

// The counter is read through 2Ah's AX. It is -1 after a reset, 0 after one 01h and still 0 after
// a second, so the two 02h calls that follow bring it to -2; had the second 01h counted, it would
// be -1.
TEST(Int33Functions, CursorCounterShapesAndHotSpot) {
  // clang-format off
  RunCases({
      {"01h counts up to 0 and no further; 02h down",
       {{{}, R(0x01, 1, 2, 3), R(0x01, 1, 2, 3)},
        {{}, R(0x2A), R(0, 0, 0, 4)},
        {{}, R(0x01), R(0x01)},
        {{}, R(0x2A), R(0, 0, 0, 4)},
        {{}, R(0x02), R(0x02)},
        {{}, R(0x02), R(0x02)},
        {{}, R(0x2A), R(-2, 0, 0, 4)}}},
      {"0Ah software masks show in 27h",
       {{{}, R(0x0A, 0, 0x1234, 0x5678), R(0x0A, 0, 0x1234, 0x5678)},
        {{}, R(0x27, 9, 9, 9), R(0x1234, 0x5678, 0, 0)}}},
      {"0Ah hardware scan lines show in 27h; an unknown type changes nothing",
       {{{}, R(0x0A, 1, 6, 7), R(0x0A, 1, 6, 7)},
        {{}, R(0x0A, 2, 1, 1), R(0x0A, 2, 1, 1)},
        {{}, R(0x27), R(6, 7, 0, 0)}}},
      {"09h keeps the hot spot for 2Ah",
       {{{}, R(0x09, -3, 4, 0x100), R(0x09, -3, 4, 0x100)},
        {{}, R(0x2A), R(-1, -3, 4, 4)}}},
      {"00h puts the default cursor back",
       {{{}, R(0x0A, 1, 6, 7), R(0x0A, 1, 6, 7)},
        {{}, R(0x00), R(-1, -1)},
        {{}, R(0x27), R(kScreenMask, kCursorMask, 0, 0)}}},
  });
  // clang-format on
}

// BX picks the button: 0 left, 1 right, 2 middle. The reply's AX holds the buttons down as 1, 2
// and 4. Reading clears the count but keeps the position, so the last call of the first case
// answers 0 presses, still at 64,8. The ignored second right press at column 11 also leaves the
// position at 72 and not 80. A middle press after the right one gives AX 4, not 6: the newly
// pressed button replaces the one held before.
TEST(Int33Functions, PressDataCountsPresses) {
  // clang-format off
  RunCases({
      {"05h: presses since the last call, where the last one was, the buttons down",
       {{{Down(5, 5)}, R(0x05, 0, 9, 9), R(1, 1, 32, 32)},
        {{}, R(0x05, 0), R(1, 0, 32, 32)},
        {{Up(6, 5), Down(7, 6), Up(7, 6), Down(9, 2)}, R(0x05, 0), R(1, 2, 64, 8)},
        {{Up(9, 2)}, R(0x05, 0), R(0, 0, 64, 8)}}},
      {"05h per button; a press of a button already down counts nothing",
       {{{Down(10, 3, Button::Right), Down(11, 3, Button::Right)}, R(0x05, 1), R(2, 1, 72, 16)},
        {{Down(2, 2, Button::Middle)}, R(0x05, 2), R(4, 1, 8, 8)},
        {{}, R(0x05, 1), R(4, 0, 72, 16)},
        {{}, R(0x05, 0), R(4, 0, 0, 0)}}},
      {"05h with no such button: BX, CX, DX 0",
       {{{Down(5, 5)}, R(0x05, 3, 9, 9), R(1, 0, 0, 0)},
        {{}, R(0x05, -1, 9, 9), R(1, 0, 0, 0)}}},
      {"06h still counts releases as before",
       {{{Down(5, 5), Up(6, 5)}, R(0x06, 0), R(0, 1, 40, 32)}}},
      {"00h clears the press counts",
       {{{Down(5, 5), Up(5, 5)}, R(0x00), R(-1, -1)},
        {{}, R(0x05, 0), R(0, 0, 0, 0)}}},
  });
  // clang-format on
}

// The steps are a signed byte in the high half of the word, above the buttons: two steps with the
// left button down read 0x0201, and one step back reads 0xFF01. For 05h, three steps back are -3
// in BX and 0xFD in AH. 300 steps stop at 127, which is 0x7F, instead of wrapping to a wrong sign.
// Both 03h and 05h clear the count as they read it, while 05h keeps the place of the last step.
TEST(Int33Functions, WheelExtension) {
  // clang-format off
  RunCases({
      {"before 11h the wheel is not counted",
       {{{Wheel(3, 3, 1), Wheel(3, 3, 1)}, R(0x03), R(0x03, 0, 320, 96)},
        {{}, R(0x05, -1), R(0, 0, 0, 0)}}},
      {"after 11h: 03h's BH, the steps since the last call; the wheel does not move",
       {{{}, R(0x11), R(0x574D, 0, 1, 0)},
        {{Wheel(3, 3, 1), Wheel(3, 3, 1), Down(5, 5)}, R(0x03), R(0x03, 0x0201, 32, 32)},
        {{}, R(0x03), R(0x03, 1, 32, 32)},
        {{Wheel(9, 9, -1)}, R(0x03), R(0x03, static_cast<std::int16_t>(0xFF01), 32, 32)}}},
      {"05h with BX -1: AH and BX the steps, CX/DX where; then 0",
       {{{}, R(0x11), R(0x574D, 0, 1, 0)},
        {{Move(4, 2), Wheel(4, 2, -1), Wheel(4, 2, -1), Wheel(4, 2, -1)}, R(0x05, -1),
         R(static_cast<std::int16_t>(0xFD00), -3, 24, 8)},
        {{}, R(0x05, -1), R(0, 0, 24, 8)}}},
      {"the steps saturate at a byte",
       {{{}, R(0x11), R(0x574D, 0, 1, 0)},
        {std::vector<MouseReport>(300, Wheel(1, 1, 1)), R(0x05, -1), R(0x7F00, 127, 320, 96)}}},
      {"the horizontal wheel is not counted",
       {{{}, R(0x11), R(0x574D, 0, 1, 0)},
        {{SideWheel(1, 1, 1)}, R(0x03), R(0x03, 0, 320, 96)}}},
      {"00h turns the wheel off again",
       {{{}, R(0x11), R(0x574D, 0, 1, 0)},
        {{}, R(0x00), R(-1, -1)},
        {{Wheel(3, 3, 1)}, R(0x03), R(0x03, 0, 320, 96)}}},
  });
  // clang-format on
}

// A new limit acts on the pointer at once: from the centre at 320 it is pulled to 100 when the
// columns become 24 to 100, and the row stays 96. The registers of 04h, 07h and 08h come back as
// passed, so the corrected values can only be seen through 31h and 03h.
TEST(Int33Functions, LimitsAndPosition) {
  // clang-format off
  RunCases({
      {"07h swapped limits are put in order; the pointer moves inside",
       {{{}, R(0x07, 0, 100, 24), R(0x07, 0, 100, 24)},
        {{}, R(0x31), R(24, 0, 100, 199)},
        {{}, R(0x03), R(0x03, 0, 100, 96)}}},
      {"08h beyond the screen is clamped to it",
       {{{}, R(0x08, 0, -5, 500), R(0x08, 0, -5, 500)},
        {{}, R(0x31), R(0, 0, 639, 199)}}},
      {"04h is clipped to the limits",
       {{{}, R(0x08, 0, 16, 40), R(0x08, 0, 16, 40)},
        {{}, R(0x04, 0, 700, 0), R(0x04, 0, 700, 0)},
        {{}, R(0x03), R(0x03, 0, 639, 16)}}},
  });
  // clang-format on
}

// Motion is counted in cells times the ratio, 8 across and 16 down by default. From 10,10 to 12,9
// is 2 * 8 = 16 and -1 * 16 = -16. Presses and releases that move count too: from 12,9 through
// 11,9 and 11,11 to 13,11 the sum is 8 across and 32 down. Each ratio is judged on its own: 0Fh
// with 3 and 0 sets the first and keeps 16 for the second. Crossing 32766 cells would be 262128
// mickeys, so the counter must stop at 32767.
TEST(Int33Functions, MotionCounters) {
  // clang-format off
  RunCases({
      {"0Bh: the first report counts from itself, then 8 across and 16 down a cell",
       {{{kStart}, R(0x0B, 1, 2, 3), R(0x0B, 1, 0, 0)},
        {{Move(12, 9)}, R(0x0B), R(0x0B, 0, 16, -16)},
        {{Move(12, 9)}, R(0x0B), R(0x0B, 0, 0, 0)},
        {{Move(11, 9), Down(11, 11), Up(13, 11)}, R(0x0B), R(0x0B, 0, 8, 32)}}},
      {"motion counts beyond the limits, where the pointer stops",
       {{{kStart}, R(0x07, 0, 72, 72), R(0x07, 0, 72, 72)},
        {{Move(20, 10)}, R(0x0B), R(0x0B, 0, 80, 0)},
        {{}, R(0x03), R(0x03, 0, 72, 72)}}},
      {"0Fh sets mickeys per 8 pixels; a ratio below 1 is kept as it was",
       {{{kStart}, R(0x0F, 0, 3, 0), R(0x0F, 0, 3, 0)},
        {{Move(12, 11)}, R(0x0B), R(0x0B, 0, 6, 16)},
        {{}, R(0x0F, 0, -1, 5), R(0x0F, 0, -1, 5)},
        {{Move(11, 12)}, R(0x0B), R(0x0B, 0, -3, 5)}}},
      {"27h reads the counters without clearing them",
       {{{kStart, Move(11, 10)}, R(0x27), R(kScreenMask, kCursorMask, 8, 0)},
        {{}, R(0x27), R(kScreenMask, kCursorMask, 8, 0)},
        {{}, R(0x0B), R(0x0B, 0, 8, 0)},
        {{}, R(0x27), R(kScreenMask, kCursorMask, 0, 0)}}},
      {"the counters saturate at 16 bits",
       {{{Move(1, 1), Move(32767, 32767)}, R(0x0B), R(0x0B, 0, 32767, 32767)},
        {{Move(1, 1), Move(32767, 1), Move(1, 1)}, R(0x0B), R(0x0B, 0, -32768, -32768)}}},
      {"00h clears the counters, its ratios and the cell they count from",
       {{{kStart, Move(12, 10)}, R(0x0F, 0, 1, 1), R(0x0F, 0, 1, 1)},
        {{}, R(0x00), R(-1, -1)},
        {{Move(30, 20)}, R(0x0B), R(0x0B, 0, 0, 0)},
        {{Move(31, 21)}, R(0x0B), R(0x0B, 0, 8, 16)}}},
  });
  // clang-format on
}

// In an 18h mask 0x20, 0x40 and 0x80 are the shift keys and the low five bits the events. A
// handler is identified by its exact key combination: 0x24 replaces the one set with 0x22, and 19h
// with 0x43 finds 0x42. 0xE1 uses all three keys, so asking for 0x80 alone finds nothing, and 0x82
// needs a place of its own, which is refused with AX -1 once three are taken.
TEST(Int33Functions, HandlerRegisters) {
  // clang-format off
  RunCases({
      {"14h gives the previous mask and routine; 0Ch with CX 0 turns it off",
       {{{}, WithRoutine(R(0x14, 0, 0x06), RoutineA), R(0x14, 0, 0, 0)},
        {{}, WithRoutine(R(0x14, 0, 0x01), RoutineB), WithRoutine(R(0x14, 0, 0x06), RoutineA)},
        {{}, WithRoutine(R(0x0C, 0, 0), RoutineC), WithRoutine(R(0x0C, 0, 0), RoutineC)},
        {{}, R(0x14, 0, 0x1F), R(0x14, 0, 0, 0)}}},
      {"18h needs a shift key; three fit; the same keys replace; 19h finds them",
       {{{}, WithRoutine(R(0x18, 0, 0x02), RoutineA), WithRoutine(R(-1, 0, 0x02), RoutineA)},
        {{}, WithRoutine(R(0x18, 0, 0x22), RoutineA), WithRoutine(R(0x18, 0, 0x22), RoutineA)},
        {{}, WithRoutine(R(0x18, 0, 0x42), RoutineB), WithRoutine(R(0x18, 0, 0x42), RoutineB)},
        {{}, WithRoutine(R(0x18, 0, 0xE1), RoutineC), WithRoutine(R(0x18, 0, 0xE1), RoutineC)},
        {{}, WithRoutine(R(0x18, 0, 0x82), RoutineD), WithRoutine(R(-1, 0, 0x82), RoutineD)},
        {{}, WithRoutine(R(0x18, 0, 0x24), RoutineD), WithRoutine(R(0x18, 0, 0x24), RoutineD)},
        {{}, R(0x19, 0, 0x20), WithRoutine(R(0x19, 0, 0x24), RoutineD)},
        {{}, R(0x19, 0, 0x43), WithRoutine(R(0x19, 0, 0x42), RoutineB)},
        {{}, R(0x19, 0, 0x80), R(0x19, 0, 0)},
        {{}, R(0x19, 0, 0x00), R(0x19, 0, 0)}}},
      {"18h with only shift keys removes that handler and frees its place",
       {{{}, WithRoutine(R(0x18, 0, 0x22), RoutineA), WithRoutine(R(0x18, 0, 0x22), RoutineA)},
        {{}, WithRoutine(R(0x18, 0, 0x42), RoutineB), WithRoutine(R(0x18, 0, 0x42), RoutineB)},
        {{}, WithRoutine(R(0x18, 0, 0xC2), RoutineC), WithRoutine(R(0x18, 0, 0xC2), RoutineC)},
        {{}, R(0x18, 0, 0x20), R(0x18, 0, 0x20)},
        {{}, R(0x19, 0, 0x20), R(0x19, 0, 0)},
        {{}, WithRoutine(R(0x18, 0, 0x82), RoutineD), WithRoutine(R(0x18, 0, 0x82), RoutineD)}}},
      {"00h removes every handler",
       {{{}, WithRoutine(R(0x0C, 0, 0x06), RoutineA), WithRoutine(R(0x0C, 0, 0x06), RoutineA)},
        {{}, WithRoutine(R(0x18, 0, 0x22), RoutineB), WithRoutine(R(0x18, 0, 0x22), RoutineB)},
        {{}, R(0x00), R(-1, -1)},
        {{}, R(0x14), R(0x14, 0, 0)},
        {{}, R(0x19, 0, 0x20), R(0x19, 0, 0)}}},
  });
  // clang-format on
}

// The calls that read a setting pass other values in, such as BX 9, so a reply that was never
// written would show. 1Ah clamps what it keeps, 200 to 100 and -4 to 0, but returns the caller's
// registers as they were.
TEST(Int33Functions, KeptSettings) {
  // clang-format off
  RunCases({
      {"1Bh: sensitivity 50 by default, as 1Ah set it, within 0 to 100",
       {{{}, R(0x1B), R(0x1B, 50, 50, 50)},
        {{}, R(0x1A, 10, 200, -4), R(0x1A, 10, 200, -4)},
        {{}, R(0x1B), R(0x1B, 10, 100, 0)}}},
      {"1Dh/1Eh the display page; 22h/23h the language",
       {{{}, R(0x1E, 9), R(0x1E, 0)},
        {{}, R(0x1D, 3), R(0x1D, 3)},
        {{}, R(0x1E, 9), R(0x1E, 3)},
        {{}, R(0x23, 9), R(0x23, 0)},
        {{}, R(0x22, 4), R(0x22, 4)},
        {{}, R(0x23, 9), R(0x23, 4)},
        {{}, R(0x00), R(-1, -1)},
        {{}, R(0x1E, 9), R(0x1E, 0)}}},
      {"0Dh, 0Eh, 13h, 1Ch, 10h take their registers and answer nothing",
       {{{}, R(0x0D, 1, 2, 3), R(0x0D, 1, 2, 3)},
        {{}, R(0x0E, 1, 2, 3), R(0x0E, 1, 2, 3)},
        {{}, R(0x13, 1, 2, 3), R(0x13, 1, 2, 3)},
        {{}, R(0x1C, 1, 2, 3), R(0x1C, 1, 2, 3)},
        {{}, R(0x10, 1, 2, 3, 4, 5), R(0x10, 1, 2, 3, 4, 5)}}},
  });
  // clang-format on
}

// While disabled, 26h answers BX -1, and 03h keeps giving the last position, 32,32. A button held
// at 1Fh is released at that position, so its real release at 9,9, dropped while disabled, must
// not add a second count. The cell that motion counts from is forgotten as well, or the jump from
// 10,10 to 20,20 would appear as 80 and 160 mickeys.
TEST(Int33Functions, DisableAndEnable) {
  // clang-format off
  RunCases({
      {"1Fh: AX kept, ES:BX 0; reports are dropped until 20h",
       {{{Move(5, 5)}, R(0x1F, 7, 8, 9), R(0x1F, 0, 8, 9)},
        {{Move(20, 20), Down(20, 20), Up(20, 20)}, R(0x03), R(0x03, 0, 32, 32)},
        {{}, R(0x05, 0), R(0, 0, 0, 0)},
        {{}, R(0x26), R(0x26, -1, 639, 199)},
        {{}, R(0x20, 1, 2, 3), R(0x20, 1, 2, 3)},
        {{}, R(0x26), R(0x26, 0, 639, 199)},
        {{Move(30, 12)}, R(0x03), R(0x03, 0, 232, 88)}}},
      {"a button held at 1Fh comes up there, counted",
       {{{Down(5, 5)}, R(0x1F), R(0x1F, 0)},
        {{}, R(0x06, 0), R(0, 1, 32, 32)},
        {{Up(9, 9)}, R(0x20), R(0x20)},
        {{}, R(0x06, 0), R(0, 0, 32, 32)}}},
      {"after 20h the first report counts its mickeys from itself",
       {{{kStart}, R(0x1F), R(0x1F, 0)},
        {{}, R(0x20), R(0x20)},
        {{Move(20, 20)}, R(0x0B), R(0x0B, 0, 0, 0)},
        {{Move(21, 20)}, R(0x0B), R(0x0B, 0, 8, 0)}}},
      {"00h enables it again",
       {{{}, R(0x1F), R(0x1F, 0)},
        {{}, R(0x00), R(-1, -1)},
        {{Move(2, 2)}, R(0x03), R(0x03, 0, 8, 8)}}},
  });
  // clang-format on
}

// Every register, ES and the pointers too, comes back as it went in.
TEST(Int33Functions, UnknownFunctionsLeaveEveryRegister) {
  // Only the address is used, as a pointer that is not null and that the driver must hand back.
  int buffer = 0;
  // These are numbers between and after the answered functions, with the largest word and a
  // negative one to cover the ends of the range.
  for (int ax : {0x12, 0x25, 0x28, 0x29, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x33, 0x34, 0x35, 0x4D, 0x7FFF, -1}) {
    TerminalMouseDriver driver;
    // Moves the driver away from its reset state, so the 03h call below can tell whether an
    // unknown function reset or changed it.
    driver.Report(Down(13, 6));
    Registers in = WithRoutine(R(ax, 1, 300, 100, 22, 33), RoutineA);
    // R does not set these, so they get distinct nonzero values here; one that is cleared or
    // swapped would then differ.
    in.BP = 11;
    in.FLAGS = 44;
    in.ES = 55;
    in.buffer = &buffer;
    Registers regs = in;
    driver.Interrupt(regs);
    EXPECT_EQ(Difference(regs, in), "") << "AX " << ax;
    // The registers alone do not show that the driver ignored the call. Its state must be
    // unchanged too: left button down at 13,6, which is (13 - 1) * 8 = 96 and (6 - 1) * 8 = 40.
    Registers status = R(0x03);
    driver.Interrupt(status);
    EXPECT_EQ(Difference(status, R(0x03, 1, 96, 40)), "") << "AX " << ax;
  }
}

// The overlay follows 1Fh and 10h: the pointer is not drawn while the driver is
// disabled, nor while it is inside the hide area; 01h ends the area.
TEST(Int33Functions, PointerHiddenWhileDisabledOrInTheHideArea) {
  // Unlike in Step, the call comes first and the reports after it, so a hide area is in force when
  // the pointer moves into it. Steps that only move the pointer call 2Ah, which just reads.
  struct OverlayStep {
    Registers call;
    std::vector<MouseReport> reports;
    bool visible;
  };
  // The area spans pixels 80 to 159 across and 40 to 79 down, both ends included: 11,6 is at 80,40
  // and hidden, 10,6 at 72,40 is outside, 20,10 at 152,72 is inside and 21,11 at 160,80 is
  // outside. It stays set when the pointer leaves, so coming back hides the pointer again. The
  // third case passes the corners in reverse order.
  struct OverlayCase {
    const char* name;
    std::vector<OverlayStep> steps;
  };
  // clang-format off
  const std::vector<OverlayCase> cases = {
      {"shown, then disabled and enabled",
       {{R(0x01), {}, true}, {R(0x1F), {}, false}, {R(0x20), {}, true}}},
      {"the hide area hides it while inside, in pixels",
       {{R(0x01), {}, true},
        {R(0x10, 0, 80, 40, 159, 79), {Move(11, 6)}, false},
        {R(0x2A), {Move(10, 6)}, true},
        {R(0x2A), {Move(20, 10)}, false},
        {R(0x2A), {Move(21, 11)}, true},
        {R(0x2A), {Move(20, 10)}, false}}},
      {"01h ends the hide area; the counter stays at 0",
       {{R(0x01), {}, true},
        {R(0x10, 0, 159, 79, 80, 40), {Move(15, 8)}, false},
        {R(0x01), {}, true},
        {R(0x2A), {Move(16, 8)}, true}}},
  };
  // clang-format on
  for (const OverlayCase& c : cases) {
    TerminalMouseDriver driver;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      Registers regs = c.steps[i].call;
      driver.Interrupt(regs);
      for (const MouseReport& report : c.steps[i].reports) driver.Report(report);
      EXPECT_EQ(driver.Overlay().visible, c.steps[i].visible) << c.name << ", step " << i;
    }
  }
}

}  // namespace
}  // namespace pavok

namespace pavok {
namespace {

// Takes the registers by value and returns the reply, so a caller can compare the reply with the
// very registers it passed.
Registers Call(TerminalMouseDriver& driver, Registers regs) {
  driver.Interrupt(regs);
  return regs;
}

Registers WithBuffer(Registers r, void* buffer) {
  r.buffer = buffer;
  return r;
}

// 15h, 16h and 17h: the state goes into the caller's buffer, BX its size, and never
// past it; a buffer too small or not a saved state is refused with AX -1.
TEST(Int33Functions, SaveAndRestoreState) {
  TerminalMouseDriver driver;
  // The size is asked of the driver and not written down here, so the test holds when the saved
  // state grows.
  const int size = Call(driver, R(0x15, 0, 7, 8)).BX;
  // The size is used below for the allocation, the loops and the one-byte-short calls, so the test
  // cannot go on without a usable one.
  ASSERT_GT(size, 0);
  EXPECT_EQ(Difference(Call(driver, R(0x15, 0, 7, 8)), R(0x15, size, 7, 8)), "");

  // A nonzero fill, so that a stray write of zeros is noticed as well.
  constexpr unsigned char kFill = 0xA5;
  // Bytes kept after the state's own size to catch a write that runs past it.
  constexpr int kGuard = 16;
  std::vector<unsigned char> buffer(static_cast<std::size_t>(size + kGuard), kFill);
  const std::vector<unsigned char> untouched = buffer;
  // clang-format off
  struct Refusal { const char* name; Registers in; };
  // Each of these must come back with AX -1, its other registers unchanged and the buffer
  // untouched. The call with no buffer states more than enough size, so the null pointer is the
  // only ground for refusing it.
  const Refusal refusals[] = {
      {"16h one byte short", WithBuffer(R(0x16, size - 1), buffer.data())},
      {"16h no buffer", R(0x16, size + kGuard)},
      {"17h one byte short", WithBuffer(R(0x17, size - 1), buffer.data())},
      {"17h no saved state in it", WithBuffer(R(0x17, size + kGuard), buffer.data())},
  };
  // clang-format on
  for (const Refusal& refusal : refusals) {
    Registers want = refusal.in;
    want.AX = -1;
    EXPECT_EQ(Difference(Call(driver, refusal.in), want), "") << refusal.name;
    // 16h has to refuse before it writes its first byte; a partly written state would show here.
    EXPECT_EQ(buffer, untouched) << refusal.name;
  }

  // Settings made, saved, lost to a reset, restored.
  Call(driver, R(0x07, 0, 16, 300));
  // This and the other settings differ from what a reset gives, so a 17h that restored nothing
  // would fail the checks below.
  Call(driver, R(0x01));
  Call(driver, WithRoutine(R(0x0C, 0, 0x06), RoutineA));
  Call(driver, R(0x0F, 0, 4, 4));
  Call(driver, R(0x1D, 2));
  // States exactly the size 15h gave, the smallest that must be accepted.
  const Registers save = WithBuffer(R(0x16, size), buffer.data());
  EXPECT_EQ(Difference(Call(driver, save), save), "");
  for (int i = size; i < size + kGuard; ++i) EXPECT_EQ(buffer[i], kFill) << "byte " << i << " past the state";
  // The reset must really lose the settings, which the next check confirms through the limits;
  // otherwise the restore would prove nothing.
  Call(driver, R(0x00));
  EXPECT_EQ(Difference(Call(driver, R(0x31)), R(0, 0, 639, 199)), "");

  const Registers restore = WithBuffer(R(0x17, size), buffer.data());
  EXPECT_EQ(Difference(Call(driver, restore), restore), "");
  EXPECT_EQ(Difference(Call(driver, R(0x31)), R(16, 0, 300, 199)), "");
  EXPECT_EQ(Call(driver, R(0x2A)).AX, 0);  // shown
  // 14h reads by exchanging: this call gets the restored mask and routine, and puts mask 0 and no
  // routine in their place.
  EXPECT_EQ(Difference(Call(driver, R(0x14)), WithRoutine(R(0x14, 0, 0x06), RoutineA)), "");
  EXPECT_EQ(Difference(Call(driver, R(0x1E)), R(0x1E, 2)), "");
  // The first report only sets the cell to count from. The second moves one cell each way and
  // gives 4 and 4, where the default ratios would give 8 and 16.
  driver.Report(Move(10, 10));
  driver.Report(Move(11, 11));
  EXPECT_EQ(Difference(Call(driver, R(0x0B)), R(0x0B, 0, 4, 4)), "");  // the saved ratio

  // A saved state changed since, in any byte, is refused and changes nothing.
  Call(driver, R(0x00));
  // Flips one bit in each byte in turn, so the driver's check has to cover the whole state. A
  // field or padding byte added to it without being checked would fail here.
  for (int i = 0; i < size; ++i) {
    // A fresh copy on each pass keeps the changes from adding up: exactly one byte differs from
    // the good state.
    std::vector<unsigned char> changed(buffer.begin(), buffer.begin() + size);
    changed[static_cast<std::size_t>(i)] ^= 0x01;
    Registers refused = WithBuffer(R(0x17, size), changed.data());
    Registers want = refused;
    want.AX = -1;
    ASSERT_EQ(Difference(Call(driver, refused), want), "") << "byte " << i;
  }
  // The limits are still those of the reset above and not the saved 16 to 300, so the refused
  // states left them alone.
  EXPECT_EQ(Difference(Call(driver, R(0x31)), R(0, 0, 639, 199)), "");
}

// The virtual screen follows the text mode: 26h, the default limits and the centre.
TEST(Int33Functions, VirtualScreenOfEachTextMode) {
  // The centre is half the size rounded down to a whole cell. With 43 rows the height is 344, half
  // is 172, and the cell starts at 168; with 50 rows 400 / 2 is 200, already on a cell.
  struct Mode {
    int cols, rows;
    Registers maximum, limits, centre;
  };
  // clang-format off
  const Mode modes[] = {
      {80, 25, R(0x26, 0, 639, 199), R(0, 0, 639, 199), R(0x03, 0, 320, 96)},
      {80, 43, R(0x26, 0, 639, 343), R(0, 0, 639, 343), R(0x03, 0, 320, 168)},
      {80, 50, R(0x26, 0, 639, 399), R(0, 0, 639, 399), R(0x03, 0, 320, 200)},
      {40, 25, R(0x26, 0, 319, 199), R(0, 0, 319, 199), R(0x03, 0, 160, 96)},
  };
  // clang-format on
  for (const Mode& mode : modes) {
    TerminalMouseDriver driver;
    // Set on a new driver before its first call, so the limits and the position checked below come
    // from this mode with no reset needed.
    driver.SetScreen(VirtualScreenOf(mode.cols, mode.rows));
    const std::string name = std::to_string(mode.cols) + "x" + std::to_string(mode.rows);
    EXPECT_EQ(Difference(Call(driver, R(0x26)), mode.maximum), "") << name;
    EXPECT_EQ(Difference(Call(driver, R(0x31)), mode.limits), "") << name;
    EXPECT_EQ(Difference(Call(driver, R(0x03)), mode.centre), "") << name;
    // Cell 200,200 would be pixel 1592, outside each of these modes, so the pointer must stop at
    // the last pixel.
    driver.Report(Move(200, 200));
    EXPECT_EQ(Difference(Call(driver, R(0x03)), R(0x03, 0, mode.maximum.CX, mode.maximum.DX)), "") << name;
    // The overlay counts in 1-based cells, so the last pixel must fall in the last cell: 639 / 8
    // is 79, plus 1 is column 80.
    EXPECT_EQ(driver.Overlay().row, mode.rows) << name;
    EXPECT_EQ(driver.Overlay().col, mode.cols) << name;
  }
}

}  // namespace
}  // namespace pavok

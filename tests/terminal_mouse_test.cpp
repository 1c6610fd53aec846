// SPDX-License-Identifier: MIT
// The terminal mouse driver, fed as on a terminal: bytes through the input decoder,
// then function calls checked register by register.
#include "platform/mouse/terminal_mouse.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/input_decoder.h"
#include "support/registers.h"

namespace pavok {
namespace {

using testing::RegisterDifference;
using testing::Regs;

// SGR reports, cells from 1; b is the terminal's button code.
std::string Sgr(int b, int col, int row, bool release = false) {
  // The final letter tells the two apart: M ends a press or a motion, m a release.
  return "\x1b[<" + std::to_string(b) + ";" + std::to_string(col) + ";" + std::to_string(row) + (release ? "m" : "M");
}
std::string Press(int col, int row) { return Sgr(0, col, row); }
std::string Release(int col, int row) { return Sgr(0, col, row, true); }
// 35 is 32 for motion plus 3 for no button. A drag with the left button is 32 + 0.
std::string Motion(int col, int row) { return Sgr(35, col, row); }
// Motion with the left button held, as terminals report a drag.
std::string Drag(int col, int row) { return Sgr(32, col, row); }

// A function 6 reply: BX releases, CX/DX the last one's position, AX the buttons
// still down after the call.
Registers Released(int count, int x, int y, int buttons_down = 0) { return Regs(buttons_down, count, x, y); }

// A driver behind a decoder, as the platform wires them, watched by a program that
// asks for the status first and never polls keys: every report is held for a reply.
class Rig : private InputSink {
 public:
  // A first status call makes the driver hold the reports that follow. Without it they would be
  // applied on arrival, as in AButtonPressedWhileNobodyAskedIsStillDown.
  Rig() { Call(Regs(3)); }
  void Feed(std::string_view bytes) { decoder_.Feed(bytes); }
  // Interrupt works on the registers in place, as the real call does. Taking them by value leaves
  // the caller's request intact, so a test can compare the reply with what went in.
  Registers Call(Registers regs) {
    driver.Interrupt(regs);
    return regs;
  }
  TerminalMouseDriver driver;
  InputDecoder decoder_{*this};

 private:
  // The text of a key is dropped; the driver is told only that one was typed, which it takes as a
  // sign that a button it believed held is up.
  void Key(std::string_view, int) override { driver.KeyTyped(); }
  void Mouse(const MouseReport& report) override { driver.Report(report); }
};

// ---------------------------------------------------------------------------------
// Scripts: bytes arrive, then one call; the reply is compared whole.

struct Exchange {
  std::string bytes;  // fed before the call, as one read
  Registers in;
  Registers out;
};

// The exchanges of one script share a driver, so each starts from the state the earlier ones left.
struct Script {
  const char* name;
  std::vector<Exchange> exchanges;
};

void RunScripts(const std::vector<Script>& scripts) {
  for (const Script& script : scripts) {
    Rig rig;
    for (std::size_t i = 0; i < script.exchanges.size(); ++i) {
      const Exchange& e = script.exchanges[i];
      rig.Feed(e.bytes);
      const std::string diff = RegisterDifference(rig.Call(e.in), e.out);
      if (!diff.empty()) {
        ADD_FAILURE() << script.name << ", exchange " << i << " (AX " << e.in.AX << "): " << diff;
        // Later exchanges depend on this one, so going on would only add failures that follow from
        // the first.
        break;
      }
    }
  }
}

// Replies are in pixels of 8 by 8 cells: column 13, row 6 is 96, 40. The terminal numbers buttons
// left 0, middle 1, right 2; status returns them as bits 1, 4 and 2, and function 6 takes left 0,
// right 1, middle 2. The legacy form adds 32 to each value and sends it as a byte, so a minus sign
// (45) is 13 and an ampersand (38) is 6. The urxvt form adds 32 to the button only and writes
// decimal numbers. In both, button 3 is a release that does not say which button.
TEST(TerminalMouseEncodings, PressMotionAndReleaseInEachEncoding) {
  // clang-format off
  RunScripts({
      {"SGR left",
       {{"\x1b[<0;13;6M", Regs(3), Regs(3, 1, 96, 40)},
        {"\x1b[<32;20;10M", Regs(3), Regs(3, 1, 152, 72)},
        {"\x1b[<0;27;13m", Regs(3), Regs(3, 0, 208, 96)},
        {"", Regs(6, 0), Released(1, 208, 96)}}},
      {"SGR right",
       {{"\x1b[<2;5;3M", Regs(3), Regs(3, 2, 32, 16)},
        {"\x1b[<2;7;4m", Regs(6, 1), Released(1, 48, 24)},
        {"", Regs(6, 0), Released(0, 0, 0)}}},
      {"SGR middle",
       {{"\x1b[<1;80;25M", Regs(3), Regs(3, 4, 632, 192)},
        {"\x1b[<1;2;2m", Regs(6, 2), Released(1, 8, 8)}}},
      {"SGR motion with no button",
       {{"\x1b[<35;20;10M", Regs(3), Regs(3, 0, 152, 72)}}},
      {"urxvt in SGR: plain motion is 31, and after a click a drag of a button not held",
       {{"\x1b[<31;20;10M", Regs(3), Regs(3, 0, 152, 72)},
        {"\x1b[<0;5;5M\x1b[<0;5;5m", Regs(3), Regs(3, 1, 32, 32)},
        {"\x1b[<32;30;12M", Regs(3), Regs(3, 0, 232, 88)},
        {"\x1b[<32;31;12M", Regs(6, 0), Released(1, 32, 32)},
        {"\x1b[<31;40;13M", Regs(3), Regs(3, 0, 312, 96)},
        {"", Regs(6, 0), Released(0, 32, 32)}}},
      {"a drag naming a button not held moves the pointer only",
       {{"\x1b[<34;20;10M\x1b[<33;21;10M", Regs(3), Regs(3, 0, 160, 72)},
        {"\x1b[<2;21;10m", Regs(6, 1), Released(0, 0, 0)},
        {"", Regs(3), Regs(3, 0, 160, 72)}}},
      {"SGR with modifiers is still a click",
       {{"\x1b[<16;13;6M", Regs(3), Regs(3, 1, 96, 40)},
        {"\x1b[<20;27;13m", Regs(6, 0), Released(1, 208, 96)}}},
      {"wheels are ignored, in each encoding",
       {{"\x1b[<64;13;6M\x1b[<65;13;6M\x1b[M`-&\x1b[96;13;6M", Regs(3), Regs(3, 0, 320, 96)},
        {"\x1b[<0;5;5M\x1b[<65;13;6M", Regs(3), Regs(3, 1, 32, 32)},
        {"\x1b[<64;14;6M\x1b[<0;5;5m", Regs(6, 0), Released(1, 32, 32)}}},
      {"side buttons and the horizontal wheel are ignored, a button held stays held",
       {{"\x1b[<0;5;5M\x1b[<128;9;9M\x1b[<128;9;9m\x1b[<66;9;9M", Regs(3), Regs(3, 1, 32, 32)},
        {"\x1b[<129;9;9M\x1b[<161;10;9M\x1b[<129;10;9m", Regs(3), Regs(3, 1, 32, 32)},
        {"\x1b[<0;6;5m", Regs(6, 0), Released(1, 40, 32)}}},
      {"legacy left",
       {{"\x1b[M -&", Regs(3), Regs(3, 1, 96, 40)},
        {"\x1b[M@4*", Regs(3), Regs(3, 1, 152, 72)},
        {"\x1b[M#;-", Regs(3), Regs(3, 0, 208, 96)},
        {"", Regs(6, 0), Released(1, 208, 96)}}},
      {"legacy: a press of another button releases the first; the release frees the second",
       {{"\x1b[M -&\x1b[M\"-&", Regs(3), Regs(3, 1, 96, 40)},
        {"", Regs(3), Regs(3, 2, 96, 40)},
        {"\x1b[M#;-", Regs(6, 0), Released(1, 96, 40)},
        {"", Regs(6, 1), Released(1, 208, 96)},
        {"", Regs(6, 2), Released(0, 0, 0)},
        {"", Regs(3), Regs(3, 0, 208, 96)}}},
      {"urxvt left",
       {{"\x1b[32;13;6M", Regs(3), Regs(3, 1, 96, 40)},
        {"\x1b[64;20;10M", Regs(3), Regs(3, 1, 152, 72)},
        {"\x1b[35;27;13M", Regs(3), Regs(3, 0, 208, 96)},
        {"", Regs(6, 0), Released(1, 208, 96)}}},
      {"urxvt right",
       {{"\x1b[34;5;3M", Regs(3), Regs(3, 2, 32, 16)},
        {"\x1b[35;7;4M", Regs(6, 1), Released(1, 48, 24)}}},
  });
  // clang-format on
}

// Function 6 hands over the count and restarts it, but keeps the position of the last release:
// after 2 at 32, 32 the next answer is 0 at 32, 32. Left and right are counted apart. A press and
// a release in one read still take two status calls to pass, so a program that polls status sees
// the button down. A button number out of range gives zeros in all four registers, even though CX
// and DX went in as 55 and 66, and consumes no count.
TEST(TerminalMouseReleases, CountsAndPositions) {
  // clang-format off
  RunScripts({
      {"count per button, restarted by each query",
       {{Press(2, 2), Regs(3), Regs(3, 1, 8, 8)},
        {Release(3, 3), Regs(3), Regs(3, 0, 16, 16)},
        {Press(4, 4), Regs(3), Regs(3, 1, 24, 24)},
        {Release(5, 5), Regs(3), Regs(3, 0, 32, 32)},
        {Sgr(2, 6, 6), Regs(3), Regs(3, 2, 40, 40)},
        {Sgr(2, 7, 7, true), Regs(3), Regs(3, 0, 48, 48)},
        {"", Regs(6, 0), Released(2, 32, 32)},
        {"", Regs(6, 0), Released(0, 32, 32)},
        {"", Regs(6, 1), Released(1, 48, 48)},
        {"", Regs(6, 1), Released(0, 48, 48)},
        {Press(9, 9) + Release(10, 10), Regs(6, 0), Released(1, 72, 72)}}},
      {"function 6 answers the buttons still down: a release from before a press",
       {{Press(2, 2) + Release(3, 3) + Press(4, 4), Regs(3), Regs(3, 1, 8, 8)},
        {"", Regs(3), Regs(3, 1, 24, 24)},
        {"", Regs(6, 0), Released(1, 16, 16, 1)},
        {Drag(5, 5), Regs(6, 0), Released(0, 16, 16, 1)},
        {Release(6, 6), Regs(6, 0), Released(1, 40, 40)}}},
      {"press and release in one read: status first sees the press",
       {{Press(13, 6) + Release(27, 13), Regs(3), Regs(3, 1, 96, 40)},
        {"", Regs(6, 0), Released(1, 208, 96)},
        {"", Regs(3), Regs(3, 0, 208, 96)}}},
      {"press and release in one read: the next status call applies the release",
       {{Press(13, 6) + Drag(20, 8) + Release(27, 13), Regs(3), Regs(3, 1, 96, 40)},
        {"", Regs(3), Regs(3, 0, 208, 96)},
        {"", Regs(6, 0), Released(1, 208, 96)}}},
      {"a press of another button releases the one held first, at its last cell",
       {{Press(13, 6) + Sgr(2, 14, 6), Regs(3), Regs(3, 1, 96, 40)},
        {"", Regs(3), Regs(3, 2, 104, 40)},
        {"", Regs(6, 0), Released(1, 96, 40, 2)}}},
      {"a release of a button that is not down counts nothing",
       {{Release(10, 10), Regs(6, 0), Released(0, 0, 0)},
        {"", Regs(3), Regs(3, 0, 72, 72)}}},
      {"an undefined button number answers zeros",
       {{Press(13, 6) + Release(27, 13), Regs(3), Regs(3, 1, 96, 40)},
        {"", Regs(6, 3, 55, 66), Released(0, 0, 0)},
        {"", Regs(6, -1, 55, 66), Released(0, 0, 0)},
        {"", Regs(6, 0x7FFF, 55, 66), Released(0, 0, 0)},
        {"", Regs(6, 0), Released(1, 208, 96)}}},
  });
  // clang-format on
}

// A terminal may keep a release for itself; what it sends next shows the button up.
// The status call after the press sees it down; the release data then counts one
// release at the last cell reported before the sign.
TEST(TerminalMouseLostRelease, ReportsThatShowTheButtonUpReleaseIt) {
  // The release is placed where the button was last reported, not where the sign came from. In the
  // first script the drag to column 20, row 8 gives 152, 56. In the second the motion to column
  // 30, row 10 counts the release at 96, 40 and only then takes the pointer to 232, 72.
  RunScripts({
      {"a typed key",
       {{Sgr(2, 13, 6) + Sgr(34, 20, 8), Regs(3), Regs(3, 2, 96, 40)},
        {"x", Regs(6, 1), Released(1, 152, 56)},
        {"", Regs(3), Regs(3, 0, 152, 56)}}},
      {"motion with no button held",
       {{Press(13, 6), Regs(3), Regs(3, 1, 96, 40)},
        {Motion(30, 10), Regs(6, 0), Released(1, 96, 40)},
        {"", Regs(3), Regs(3, 0, 232, 72)}}},
      {"a release of a button that was not down",
       {{Sgr(2, 13, 6), Regs(3), Regs(3, 2, 96, 40)},
        {Release(30, 10), Regs(6, 1), Released(1, 96, 40)},
        {"", Regs(6, 0), Released(0, 0, 0)}}},
      {"a click of another button: the click still counts whole",
       {{Sgr(2, 13, 6), Regs(3), Regs(3, 2, 96, 40)},
        {Press(30, 10) + Release(31, 10), Regs(6, 1), Released(1, 96, 40)},
        {"", Regs(3), Regs(3, 1, 232, 72)},
        {"", Regs(6, 0), Released(1, 240, 72)}}},
      {"a drag with the button, and the wheel, keep it held",
       {{Press(13, 6) + Drag(20, 8) + Sgr(64, 21, 8), Regs(3), Regs(3, 1, 96, 40)},
        {"", Regs(6, 0), Released(0, 0, 0, 1)},
        {Release(22, 9), Regs(6, 0), Released(1, 168, 64)}}},
      {"a key with nothing held releases nothing",
       {{"x", Regs(6, 0), Released(0, 0, 0)}, {Press(2, 2), Regs(3), Regs(3, 1, 8, 8)}}},
  });
}

TEST(TerminalMouseLimits, ReportsAndPositionsAreClamped) {
  // Column 81 would be pixel 640 and is held at 639, while column 80 stays at 632, the left edge
  // of its cell. Limits set by functions 7 and 8 apply to reports, to positions set by function 4
  // and to the positions of releases, and they move a pointer that already lies outside them: from
  // the centre, limits 400 to 500 give 400. Limits are themselves clamped to the screen, so 700 to
  // 800 pins the pointer to 639.
  RunScripts({
      {"beyond 80x25 to the screen's edge",
       {{Motion(81, 26), Regs(3), Regs(3, 0, 639, 199)},
        {Motion(300, 100), Regs(3), Regs(3, 0, 639, 199)},
        {Motion(99999999, 99999999), Regs(3), Regs(3, 0, 639, 199)},
        {"\x1b[<35;99999999999999999999;1M", Regs(3), Regs(3, 0, 639, 0)},
        {"\x1b[M\x23\xff\xff", Regs(3), Regs(3, 0, 639, 199)},
        {Motion(1, 1), Regs(3), Regs(3, 0, 0, 0)}}},
      {"set limits",
       {{"", Regs(7, 0, 24, 608), Regs(7, 0, 24, 608)},
        {"", Regs(8, 0, 32, 144), Regs(8, 0, 32, 144)},
        {Motion(1, 1), Regs(3), Regs(3, 0, 24, 32)},
        {Motion(80, 25), Regs(3), Regs(3, 0, 608, 144)},
        {Motion(40, 10), Regs(3), Regs(3, 0, 312, 72)},
        {Press(300, 300) + Release(1, 1), Regs(3), Regs(3, 1, 608, 144)},
        {"", Regs(6, 0), Released(1, 24, 32)}}},
      {"reversed limits are swapped",
       {{"", Regs(7, 0, 608, 24), Regs(7, 0, 608, 24)},
        {"", Regs(8, 0, 144, 32), Regs(8, 0, 144, 32)},
        {Motion(1, 1), Regs(3), Regs(3, 0, 24, 32)},
        {Motion(80, 25), Regs(3), Regs(3, 0, 608, 144)}}},
      {"limits beyond the screen are clamped into it",
       {{"", Regs(7, 0, -100, 5000), Regs(7, 0, -100, 5000)},
        {"", Regs(8, 0, -32768, 32767), Regs(8, 0, -32768, 32767)},
        {Motion(81, 26), Regs(3), Regs(3, 0, 639, 199)},
        {Motion(1, 1), Regs(3), Regs(3, 0, 0, 0)},
        {"", Regs(4, 0, -32768, -32768), Regs(4, 0, -32768, -32768)},
        {"", Regs(3), Regs(3, 0, 0, 0)},
        {"", Regs(7, 0, 700, 800), Regs(7, 0, 700, 800)},
        {"", Regs(3), Regs(3, 0, 639, 0)}}},
      {"new limits move the pointer at once",
       {{"", Regs(7, 0, 400, 500), Regs(7, 0, 400, 500)},
        {"", Regs(3), Regs(3, 0, 400, 96)},
        {"", Regs(8, 0, 150, 199), Regs(8, 0, 150, 199)},
        {"", Regs(3), Regs(3, 0, 400, 150)}}},
      {"set position, clamped to the limits, then moved by motion",
       {{"", Regs(4, 0, 100, 40), Regs(4, 0, 100, 40)},
        {"", Regs(3), Regs(3, 0, 100, 40)},
        {"", Regs(4, 0, -32768, 32767), Regs(4, 0, -32768, 32767)},
        {"", Regs(3), Regs(3, 0, 0, 199)},
        {"", Regs(7, 0, 24, 608), Regs(7, 0, 24, 608)},
        {"", Regs(4, 0, 0, 0), Regs(4, 0, 0, 0)},
        {"", Regs(3), Regs(3, 0, 24, 0)},
        {Motion(40, 10), Regs(3), Regs(3, 0, 312, 72)}}},
  });
}

// Reports made by hand can carry any int; the driver must not overflow on them.
TEST(TerminalMouseLimits, AbsurdReportValuesClamp) {
  struct Case {
    const char* name;
    int col, row;
    int x, y;
  };
  const Case cases[] = {
      {"largest", INT_MAX, INT_MAX, 639, 199},
      {"smallest", INT_MIN, INT_MIN, 0, 0},
      {"mixed", INT_MAX, INT_MIN, 639, 0},
      {"zero", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    MouseReport report;
    report.col = c.col;
    report.row = c.row;
    // Goes straight to the driver, past the decoder, to reach values a decoded report might not
    // carry. Cell 0 lies one cell before the screen and clamps to pixel 0; for INT_MIN even
    // subtracting 1 would overflow.
    rig.driver.Report(report);
    EXPECT_EQ(RegisterDifference(rig.Call(Regs(3)), Regs(3, 0, c.x, c.y)), "") << c.name;
  }
}

// Reset answers -1 in AX and BX and leaves CX and DX as they came. It centres the pointer at 320,
// 96, which is column 41, row 13, and clears counts and limits. A button physically held is not
// forgotten: status still shows it, and its later release counts.
TEST(TerminalMouseReset, RestoresEverythingButTheRealButtons) {
  // clang-format off
  RunScripts({
      {"reset answers and centres",
       {{"", Regs(0, 7, 8, 9), Regs(-1, -1, 8, 9)},
        {"", Regs(3), Regs(3, 0, 320, 96)}}},
      {"reset clears counts and limits",
       {{"", Regs(7, 0, 24, 100), Regs(7, 0, 24, 100)},
        {"", Regs(8, 0, 32, 40), Regs(8, 0, 32, 40)},
        {Press(5, 5) + Release(5, 5), Regs(3), Regs(3, 1, 32, 32)},
        {"", Regs(3), Regs(3, 0, 32, 32)},
        {"", Regs(0), Regs(-1, -1)},
        {"", Regs(6, 0), Released(0, 0, 0)},
        {"", Regs(3), Regs(3, 0, 320, 96)},
        {Motion(80, 25), Regs(3), Regs(3, 0, 632, 192)}}},
      {"a button held through a reset is still down, and its release counts",
       {{Press(5, 5), Regs(3), Regs(3, 1, 32, 32)},
        {"", Regs(0), Regs(-1, -1)},
        {"", Regs(3), Regs(3, 1, 320, 96)},
        {Release(6, 6), Regs(6, 0), Released(1, 40, 40)}}},
  });
  // clang-format on
}

// Every register, not only AX to DX, comes back as it went in.
TEST(TerminalMouseRegisters, UnknownAndInputOnlyFunctionsLeaveRegistersAlone) {
  // Mixes functions that only take input, such as 1, 4 and 10, with numbers the driver does not
  // know. Each gets a fresh driver, so one call's effect cannot hide another's.
  for (int ax : {1, 2, 4, 7, 8, 9, 10, 12, 13, 14, 15, 16, 0x12, 0x25, 0x33, -1, 0x7FFF, -32768}) {
    Rig rig;
    rig.Feed(Press(13, 6));
    // The values are non-zero and differ between registers, so a register that is cleared or
    // swapped shows up. The cast is needed because braces refuse to narrow an int variable.
    Registers in{static_cast<std::int16_t>(ax), 1, 300, 100, 11, 22, 33, 44};
    const std::string diff = RegisterDifference(rig.Call(in), in);
    EXPECT_EQ(diff, "") << "AX " << ax;
  }
}

TEST(TerminalMouseRegisters, UnknownFunctionsLeaveStateAlone) {
  Rig rig;
  rig.Feed(Press(13, 6) + Release(27, 13));
  // None of these calls may take a report from the queue. If one did, the status call below would
  // miss the press and already show the release.
  for (int ax : {9, 12, 15, 0x12, 0x25, 0x33, -1}) rig.Call(Regs(ax, 0, 0, 0));
  EXPECT_EQ(RegisterDifference(rig.Call(Regs(3)), Regs(3, 1, 96, 40)), "");
  EXPECT_EQ(RegisterDifference(rig.Call(Regs(6, 0)), Released(1, 208, 96)), "");
}

// ---------------------------------------------------------------------------------
// Split and garbage input.

TEST(TerminalMouseInput, SequencesSplitAnywhereApplyOnceComplete) {
  struct Case {
    const char* name;
    std::string press;
  };
  const Case cases[] = {
      {"SGR", "\x1b[<0;13;6M"},
      {"legacy", "\x1b[M -&"},
      {"urxvt", "\x1b[32;13;6M"},
  };
  for (const Case& c : cases) {
    // Tries each position that leaves at least one byte on both sides, including a cut right after
    // ESC.
    for (std::size_t split = 1; split < c.press.size(); ++split) {
      Rig rig;
      rig.Feed(c.press.substr(0, split));
      // Until the last byte is in, the driver must show the centre of the screen and no button.
      std::string diff = RegisterDifference(rig.Call(Regs(3)), Regs(3, 0, 320, 96));
      if (diff.empty()) {
        rig.Feed(c.press.substr(split));
        diff = RegisterDifference(rig.Call(Regs(3)), Regs(3, 1, 96, 40));
      }
      EXPECT_EQ(diff, "") << c.name << " split after byte " << split;
    }
  }
}

TEST(TerminalMouseInput, GarbageLeavesTheDriverAlone) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // clang-format off
  const Case cases[] = {
      {"text and keys", "hello\t\r\x1b[A\x1b[15~"},
      {"modified arrow", "\x1b[1;5A"},
      {"SGR with an unknown final", "\x1b[<0;13;6X"},
      {"SGR missing a coordinate", "\x1b[<0;13M"},
      {"SGR with too many fields", "\x1b[<0;13;6;7M"},
      {"legacy wheel", "\x1b[M`-&"},
  };
  // clang-format on
  for (const Case& c : cases) {
    Rig rig;
    // Shows the cursor first, so the overlay compared below is that of a visible cursor.
    rig.Call(Regs(1));
    const CursorOverlay before = rig.driver.Overlay();
    rig.Feed(c.bytes);
    // Nothing may be queued either; a report left waiting would surface only at a later call.
    EXPECT_FALSE(rig.driver.HasPending()) << c.name;
    std::string diff = RegisterDifference(rig.Call(Regs(3)), Regs(3, 0, 320, 96));
    // Function 6 is asked as well, because a stray press and release would leave the buttons
    // looking untouched.
    if (diff.empty()) diff = RegisterDifference(rig.Call(Regs(6, 0)), Released(0, 0, 0));
    EXPECT_EQ(diff, "") << c.name;
    EXPECT_EQ(rig.driver.Overlay(), before) << c.name;
    // What follows the garbage still gets through.
    rig.Feed(Press(27, 13));
    EXPECT_EQ(RegisterDifference(rig.Call(Regs(3)), Regs(3, 1, 208, 96)), "") << c.name;
  }
}

TEST(TerminalMouseInput, AnExpiredPartialReportIsDropped) {
  Rig rig;
  rig.Feed("\x1b[<0;13;");
  // After the decoder gives up on the partial report, the remaining 6M must not complete it into a
  // click at column 13, row 6.
  rig.decoder_.Expire();
  rig.Feed("6M");
  EXPECT_EQ(RegisterDifference(rig.Call(Regs(3)), Regs(3, 0, 320, 96)), "");
}

// ---------------------------------------------------------------------------------
// A caller that polls as the button capture routine does: status, and while a button
// is down, release data for that button until it counts a release and shows it up.
// Before each call that reads state, the next read of the terminal is taken in, as
// the driver vector's poll point does.

struct Click {
  // Positions are cells from 1, row before column, the reverse of the order Press and Release
  // take. The first field holds the BX of the status reply: 1 for left, 2 for right.
  int mk, prow, pcol, rrow, rcol;
  friend bool operator==(const Click&, const Click&) = default;
};

std::string ToString(const Click& c) {
  return "{mk " + std::to_string(c.mk) + ", press " + std::to_string(c.prow) + "," + std::to_string(c.pcol) +
         ", release " + std::to_string(c.rrow) + "," + std::to_string(c.rcol) + "}";
}

// Bounds the polling loops, so a driver that never reports a release or never drains gives a
// failed test rather than a hang.
constexpr int kMaxWaits = 1000;

// The terminal's reads, one taken in before each call that reads the driver's state,
// as the driver vector does: the driver is told a state call comes, then the poll
// point takes in what the terminal sent.
struct TerminalReads {
  Rig* rig = nullptr;
  std::deque<std::string> reads;
  int polls = 0;

  Registers Call(Registers regs) {
    // Only status and release data take in terminal input; other functions pass straight to the
    // driver.
    if (regs.AX == 3 || regs.AX == 6) {
      // Must come before Feed: it tells the driver that someone is asking, so the reports in this
      // read are held for the reply instead of being applied at once.
      rig->driver.Watch();
      ++polls;
      if (!reads.empty()) {
        // One read per call, even an empty one. An empty string in a case is therefore a poll at
        // which the terminal had sent nothing.
        rig->Feed(reads.front());
        reads.pop_front();
      }
    }
    return rig->Call(regs);
  }
};

// Returns nothing if the status call shows no button. Otherwise it keeps the press position from
// that reply and asks for release data until the same button is counted released and is up.
std::optional<Click> CaptureClick(TerminalReads& terminal) {
  Registers r = terminal.Call(Regs(3));
  if (r.BX == 0) return std::nullopt;
  // Turns pixels back into cells: 96 / 8 + 1 is column 13 and 40 / 8 + 1 is row 6.
  Click click{r.BX, r.DX / 8 + 1, r.CX / 8 + 1, 0, 0};
  // Status gives the right button as the value 2, but function 6 knows it as number 1. Any other
  // value is followed as the left button, number 0.
  const int button = r.BX == 2 ? 1 : 0;
  for (int i = 0; i < kMaxWaits; ++i) {
    Registers q = terminal.Call(Regs(6, button));
    // Both conditions are needed. A count alone may belong to a release from before the present
    // press, with the button still down. AX carries the same bits as status, so the right button,
    // number 1, is tested with 1 << 1 = 2.
    if (q.BX != 0 && (q.AX & (1 << button)) == 0) {
      click.rrow = q.DX / 8 + 1;
      click.rcol = q.CX / 8 + 1;
      return click;
    }
  }
  ADD_FAILURE() << "the release wait did not end";
  // After the failure is recorded the click goes back with its release at 0, 0, which is no cell,
  // so it cannot match an expected click either.
  return click;
}

// Captures clicks until the reads are used up and nothing is queued.
std::vector<Click> CaptureAll(Rig& rig, std::deque<std::string> reads) {
  TerminalReads terminal{&rig, std::move(reads)};
  std::vector<Click> clicks;
  // Goes on while reads are left or the driver still holds reports, as one read can bring several
  // clicks.
  for (int pass = 0; pass < kMaxWaits && (!terminal.reads.empty() || rig.driver.HasPending()); ++pass) {
    if (auto click = CaptureClick(terminal)) clicks.push_back(*click);
  }
  return clicks;
}

void ExpectClicks(const char* name, const std::vector<Click>& got, const std::vector<Click>& want) {
  // Runs to the longer of the two lists, so that missing and extra clicks are both caught, and
  // stops at the first difference, since those after it are usually only shifted.
  for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    if (i >= got.size()) {
      ADD_FAILURE() << name << ": click " << i << " missing, want " << ToString(want[i]);
      return;
    }
    if (i >= want.size()) {
      ADD_FAILURE() << name << ": extra click " << i << " " << ToString(got[i]);
      return;
    }
    if (!(got[i] == want[i])) {
      ADD_FAILURE() << name << ": click " << i << " got " << ToString(got[i]) << ", want " << ToString(want[i]);
      return;
    }
  }
}

// Cycles through cells within 80 by 25, so clamping plays no part and consecutive reports name
// different cells.
std::string Motions(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += Motion(1 + i % 80, 1 + i % 25);
  return bytes;
}
std::string Drags(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += Drag(1 + i % 80, 1 + i % 25);
  return bytes;
}

// In the case of a release and the next press in one read, the call that returns the release must
// stop there. If it also applied the press at column 40, the button would look down again and the
// wait for the first click would run on into the second. The flood case checks that 400 drags
// between press and release neither push either of them out nor shift their positions.
TEST(TerminalMouseCapture, ClicksAsTheCaptureRoutineSeesThem) {
  struct Case {
    const char* name;
    std::deque<std::string> reads;  // one per poll
    std::vector<Click> clicks;
  };
  // clang-format off
  const Case cases[] = {
      {"press and release in one read", {Press(13, 6) + Release(27, 13)}, {{1, 6, 13, 13, 27}}},
      {"release arrives polls later",
       {Press(13, 6), "", Drag(20, 8), "", Release(27, 13)},
       {{1, 6, 13, 13, 27}}},
      {"right button in one read",
       {Sgr(2, 5, 3) + Sgr(2, 7, 4, true)},
       {{2, 3, 5, 4, 7}}},
      {"legacy click in one read", {"\x1b[M -&\x1b[M#;-"}, {{1, 6, 13, 13, 27}}},
      {"double click in one read",
       {Press(13, 6) + Release(13, 6) + Press(30, 6) + Release(31, 7)},
       {{1, 6, 13, 6, 13}, {1, 6, 30, 7, 31}}},
      {"release and the next press in one read",
       {Press(13, 6), Release(14, 6) + Motion(50, 20) + Press(40, 20), Release(41, 21)},
       {{1, 6, 13, 6, 14}, {1, 20, 40, 21, 41}}},
      {"a flood of motion between press and release",
       {Press(13, 6) + Drags(400) + Release(27, 13)},
       {{1, 6, 13, 13, 27}}},
      {"motion only", {Motions(10), Motions(10)}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Rig rig;
    ExpectClicks(c.name, CaptureAll(rig, c.reads), c.clicks);
  }
}

// ---------------------------------------------------------------------------------
// The report queue.

MouseReport Report(MouseReport::Action action, MouseReport::Button button, int col, int row) {
  // Builds a report by hand for the queue tests, which count reports exactly and so bypass the
  // decoder.
  MouseReport r;
  r.action = action;
  r.button = button;
  r.col = col;
  r.row = row;
  return r;
}
MouseReport LeftPress(int col, int row) {
  return Report(MouseReport::Action::Press, MouseReport::Button::Left, col, row);
}
MouseReport LeftRelease(int col, int row) {
  return Report(MouseReport::Action::Release, MouseReport::Button::Left, col, row);
}
MouseReport Move(int col, int row) { return Report(MouseReport::Action::Motion, MouseReport::Button::None, col, row); }
MouseReport LeftDrag(int col, int row) {
  return Report(MouseReport::Action::Motion, MouseReport::Button::Left, col, row);
}

TEST(TerminalMouseQueue, DrainsWithoutLosingClicks) {
  Rig rig;
  // Each click is two reports and neither merges with its neighbour, so half the capacity in
  // clicks fills the queue exactly without overflowing it.
  const std::size_t clicks = TerminalMouseDriver::kQueueCapacity / 2;
  for (std::size_t i = 0; i < clicks; ++i) {
    const int col = 1 + static_cast<int>(i % 80);
    rig.driver.Report(LeftPress(col, 1));
    rig.driver.Report(LeftRelease(col, 2));
  }
  EXPECT_EQ(rig.driver.QueuedReports(), TerminalMouseDriver::kQueueCapacity);

  // There are no reads, so every click has to come out of the queue alone.
  const std::vector<Click> got = CaptureAll(rig, {});
  ASSERT_EQ(got.size(), clicks);
  for (std::size_t i = 0; i < clicks; ++i) {
    const int col = 1 + static_cast<int>(i % 80);
    // Presses are on row 1 and releases on row 2, so a mix-up of the two would show. The outer
    // parentheses keep the commas in the braces from being taken as macro arguments.
    ASSERT_EQ(got[i], (Click{1, 1, col, 2, col})) << "click " << i << ": " << ToString(got[i]);
  }
  EXPECT_EQ(rig.driver.QueuedReports(), 0u);
}

// Nobody reads the driver (a prompt that waits only for a key): the queue stays
// bounded, the input keeps flowing, and every release is still counted.
TEST(TerminalMouseQueue, OverflowAppliesTheOldestAndCountsEveryRelease) {
  Rig rig;
  // Three times the capacity in clicks is six times as many reports, so most of them have to leave
  // the queue before anyone asks.
  const int clicks = static_cast<int>(TerminalMouseDriver::kQueueCapacity) * 3;
  for (int i = 0; i < clicks; ++i) {
    rig.driver.Report(LeftPress(1 + i % 80, 1));
    rig.driver.Report(LeftRelease(1 + i % 80, 3));
    // The bound must hold after each click, not only at the end.
    ASSERT_LE(rig.driver.QueuedReports(), TerminalMouseDriver::kQueueCapacity);
  }
  int releases = 0;
  Registers last;
  for (int i = 0; i < 2 * clicks && rig.driver.HasPending(); ++i) {
    last = rig.Call(Regs(6, 0));
    // BX restarts with each answer, so the sum counts each release once, whether it was applied on
    // overflow or on a later call.
    releases += last.BX;
  }
  EXPECT_FALSE(rig.driver.HasPending());
  EXPECT_EQ(releases, clicks);
  // The last click was at column 1 + (clicks - 1) % 80, whose left edge is that remainder times 8.
  // Its release on row 3 is pixel 16.
  EXPECT_EQ(last.CX, ((clicks - 1) % 80) * 8);
  EXPECT_EQ(last.DX, 16);
}

TEST(TerminalMouseQueue, ConsecutiveMotionTakesOnePlace) {
  Rig rig;
  for (int i = 0; i < 1000; ++i) rig.driver.Report(Move(1 + i % 80, 1 + i % 25));
  EXPECT_EQ(rig.driver.QueuedReports(), 1u);
  // Only the newest position survives: for i = 999 the remainders are 39 and 24, which gives 312,
  // 192.
  EXPECT_EQ(RegisterDifference(rig.Call(Regs(3)), Regs(3, 0, (999 % 80) * 8, (999 % 25) * 8)), "");

  rig.driver.Report(LeftPress(13, 6));
  for (int i = 0; i < 1000; ++i) rig.driver.Report(LeftDrag(1 + i % 80, 1 + i % 25));
  rig.driver.Report(LeftRelease(27, 13));
  // One place each for the press, the merged drags and the release. Motion must not merge across a
  // press or a release, or a click's position would be lost.
  EXPECT_EQ(rig.driver.QueuedReports(), 3u);
  EXPECT_EQ(RegisterDifference(rig.Call(Regs(3)), Regs(3, 1, 96, 40)), "");
  EXPECT_EQ(RegisterDifference(rig.Call(Regs(6, 0)), Released(1, 208, 96)), "");
}

TEST(TerminalMouseQueue, MotionStillCoalescesIntoAFullQueue) {
  Rig rig;
  // Fills all places but one with presses and releases in turn, so that the drag below takes the
  // last place.
  for (std::size_t i = 0; i + 1 < TerminalMouseDriver::kQueueCapacity; ++i) {
    rig.driver.Report(i % 2 == 0 ? LeftPress(1, 1) : LeftRelease(1, 1));
  }
  rig.driver.Report(LeftDrag(2, 2));
  ASSERT_EQ(rig.driver.QueuedReports(), TerminalMouseDriver::kQueueCapacity);
  // This drag must replace the one before it. Treated as a new entry, it would force the oldest
  // report out of a queue that has no need to shed one.
  rig.driver.Report(LeftDrag(70, 20));
  EXPECT_EQ(rig.driver.QueuedReports(), TerminalMouseDriver::kQueueCapacity);
  for (int i = 0; i < kMaxWaits && rig.driver.HasPending(); ++i) rig.Call(Regs(6, 0));
  // Column 70, row 20 is 552, 152, the later drag. The button is still down, as the last report
  // before the drags was a press.
  EXPECT_EQ(RegisterDifference(rig.Call(Regs(3)), Regs(3, 1, 552, 152)), "");
}

// A program that only asks for release data must still drain the queue.
TEST(TerminalMouseQueue, ReleaseDataAloneDrainsTheQueue) {
  Rig rig;
  rig.Feed(Press(2, 2) + Release(3, 3) + Press(4, 4) + Release(5, 5) + Press(6, 6) + Release(7, 7));
  int releases = 0;
  Registers last;
  // Status is never asked, so function 6 must itself move past each press to reach the release
  // behind it.
  for (int i = 0; i < 20 && rig.driver.HasPending(); ++i) {
    last = rig.Call(Regs(6, 0));
    releases += last.BX;
  }
  EXPECT_FALSE(rig.driver.HasPending());
  EXPECT_EQ(releases, 3);
  // The last release was in column 7, row 7, pixel 48 both ways.
  EXPECT_EQ(last.CX, 48);
  EXPECT_EQ(last.DX, 48);
}

// ---------------------------------------------------------------------------------
// Cursor state: the hide counter, the shape and the light pen, as the overlay shows it.

struct CursorState {
  CursorOverlay overlay;
  bool pen = false;
};

// Names the first field that differs. Flags, cells and masks all go through long, so one helper
// can print them.
std::string CursorDifference(const CursorState& got, const CursorState& want) {
  auto field = [](const char* name, long g, long w) {
    return std::string(name) + ": got " + std::to_string(g) + ", want " + std::to_string(w);
  };
  const CursorOverlay& g = got.overlay;
  const CursorOverlay& w = want.overlay;
  if (g.visible != w.visible) return field("visible", g.visible, w.visible);
  if (g.hardware != w.hardware) return field("hardware", g.hardware, w.hardware);
  if (g.row != w.row) return field("row", g.row, w.row);
  if (g.col != w.col) return field("col", g.col, w.col);
  if (g.screen_mask != w.screen_mask) return field("screen_mask", g.screen_mask, w.screen_mask);
  if (g.cursor_mask != w.cursor_mask) return field("cursor_mask", g.cursor_mask, w.cursor_mask);
  if (g.block != w.block) return field("block", g.block, w.block);
  if (got.pen != want.pen) return field("pen", got.pen, want.pen);
  return "";
}

// The default cell is the one under the centre of the screen: 96 / 8 + 1 = 13 and 320 / 8 + 1 =
// 41. Fields not set here keep the defaults of CursorOverlay, so each case also checks those.
CursorState Cursor(bool visible, int row = 13, int col = 41) {
  CursorState s;
  s.overlay.visible = visible;
  s.overlay.row = row;
  s.overlay.col = col;
  return s;
}
CursorState Software(bool visible, std::uint16_t screen, std::uint16_t cursor) {
  CursorState s = Cursor(visible);
  s.overlay.screen_mask = screen;
  s.overlay.cursor_mask = cursor;
  return s;
}
// The masks stay at their defaults, so a hardware shape is expected not to put its scan lines into
// them.
CursorState Hardware(bool visible, bool block) {
  CursorState s = Cursor(visible);
  s.overlay.hardware = true;
  s.overlay.block = block;
  return s;
}
CursorState WithPen(CursorState s) {
  s.pen = true;
  return s;
}

// The counter starts one below visible and stops at zero. Two extra shows therefore cannot make up
// for a later hide, while two hides at the start need three shows. For a hardware cursor the order
// of the two scan lines does not matter, only how many they span: 3 to 7 is five lines, a block; 4
// to 7 is four, an underline. Masks are taken as 16 bits without sign, so -32768 reads 0x8000.
TEST(TerminalMouseCursor, CounterShapeAndPen) {
  struct Case {
    const char* name;
    std::vector<Registers> calls;
    CursorState want;
  };
  // clang-format off
  const Case cases[] = {
      {"new driver", {}, Cursor(false)},
      {"reset: hidden, default masks", {Regs(0)}, Cursor(false)},
      {"show", {Regs(1)}, Cursor(true)},
      {"shown twice is still shown", {Regs(1), Regs(1)}, Cursor(true)},
      {"shows stop at zero", {Regs(1), Regs(1), Regs(2)}, Cursor(false)},
      {"two hides need two shows", {Regs(2), Regs(2), Regs(1), Regs(1)}, Cursor(false)},
      {"two hides, three shows", {Regs(2), Regs(2), Regs(1), Regs(1), Regs(1)}, Cursor(true)},
      {"reset hides again", {Regs(1), Regs(0)}, Cursor(false)},
      {"follows the pointer", {Regs(1), Regs(4, 0, 639, 199)}, Cursor(true, 25, 80)},
      {"cell of a pixel position", {Regs(1), Regs(4, 0, 15, 7)}, Cursor(true, 1, 2)},
      {"custom software masks", {Regs(1), Regs(10, 0, 0x0000, 0x4F18)}, Software(true, 0x0000, 0x4F18)},
      {"masks taken as 16 bits", {Regs(10, 0, -1, -32768)}, Software(false, 0xFFFF, 0x8000)},
      {"hardware underline", {Regs(1), Regs(10, 1, 6, 7)}, Hardware(true, false)},
      {"hardware block", {Regs(10, 1, 0, 7)}, Hardware(false, true)},
      {"hardware five lines is a block", {Regs(10, 1, 3, 7)}, Hardware(false, true)},
      {"hardware four lines is an underline", {Regs(10, 1, 4, 7)}, Hardware(false, false)},
      {"hardware reversed lines", {Regs(10, 1, 7, 0)}, Hardware(false, true)},
      {"hardware reversed short lines", {Regs(10, 1, 7, 4)}, Hardware(false, false)},
      {"hardware lines of a taller cell", {Regs(10, 1, 0, 13)}, Hardware(false, true)},
      {"hardware underline of a taller cell", {Regs(10, 1, 12, 13)}, Hardware(false, false)},
      {"hardware negative lines", {Regs(10, 1, -5, -1)}, Hardware(false, false)},
      {"software after hardware", {Regs(10, 1, 0, 7), Regs(10, 0, 0x00FF, 0x0F00)},
       Software(false, 0x00FF, 0x0F00)},
      {"unknown type keeps a software shape", {Regs(10, 0, 0x00FF, 0x0F00), Regs(10, 2, 1, 2), Regs(10, -1, 1, 2)},
       Software(false, 0x00FF, 0x0F00)},
      {"unknown type keeps a hardware shape", {Regs(10, 1, 0, 7), Regs(10, 2, 6, 7), Regs(10, -1, 6, 7)},
       Hardware(false, true)},
      {"reset restores the default shape", {Regs(10, 1, 0, 7), Regs(10, 0, 0, 0), Regs(0)},
       Cursor(false)},
      {"pen on", {Regs(13)}, WithPen(Cursor(false))},
      {"pen on twice, off", {Regs(13), Regs(13), Regs(14)}, Cursor(false)},
      {"reset turns the pen off", {Regs(13), Regs(0)}, Cursor(false)},
  };
  // clang-format on
  for (const Case& c : cases) {
    Rig rig;
    // The calls run in order on one driver, and only the state after the last is compared.
    for (const Registers& call : c.calls) rig.Call(call);
    const CursorState got{rig.driver.Overlay(), rig.driver.LightPenEmulation()};
    EXPECT_EQ(CursorDifference(got, c.want), "") << c.name;
  }
}

TEST(TerminalMouseCursor, OverlayFollowsReportsWithinTheScreen) {
  Rig rig;
  rig.Call(Regs(1));
  rig.Feed(Motion(500, 500));
  // The overlay does not move when the bytes arrive. The report is held until a call that reads
  // the state applies it, so this call has to come before Overlay.
  rig.Call(Regs(3));
  CursorOverlay overlay = rig.driver.Overlay();
  EXPECT_EQ(overlay.row, 25);
  EXPECT_EQ(overlay.col, 80);
  rig.Feed(Motion(27, 13));
  // Release data moves the pointer on just as status does, though its reply carries no pointer
  // position.
  rig.Call(Regs(6, 0));
  overlay = rig.driver.Overlay();
  EXPECT_EQ(overlay.row, 13);
  EXPECT_EQ(overlay.col, 27);
}

// ---------------------------------------------------------------------------------
// Reports that come while nobody asks are applied as they come (the rule of when the
// program watches is tested with the runtime, in mouse_watch_test.cpp).

TEST(TerminalMouseWatch, AButtonPressedWhileNobodyAskedIsStillDown) {
  // Uses a bare driver, because the constructor of Rig already asks for the status and would start
  // the holding of reports.
  TerminalMouseDriver driver;
  driver.Report({MouseReport::Action::Press, MouseReport::Button::Left, 13, 6});
  // With nobody watching, the press is applied on arrival and nothing waits in the queue. The
  // state must still be there for the first status call.
  EXPECT_FALSE(driver.HasPending());
  Registers regs = Regs(3);
  driver.Interrupt(regs);
  EXPECT_EQ(RegisterDifference(regs, Regs(3, 1, 96, 40)), "");
}

}  // namespace
}  // namespace pavok

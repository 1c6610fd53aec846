// SPDX-License-Identifier: MIT
// Click counts on a terminal: clicks as this terminal encodes them reach an event
// program as a double click within the interval and as a single one beyond it, and
// the modifier keys of a report come with its event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/probe_test.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

// The probe's double-click interval in mode "clicks-1000", and a pause surely
// beyond it (the clicks' times are taken as the program reads them, so a slow
// machine only makes it longer).
constexpr Duration kBeyondInterval(1500);

class DoubleClick : public ProbeTest {
 protected:
  // The presses the probe logged, in order.
  std::vector<std::string> Presses() const {
    std::vector<std::string> presses;
    for (const std::string& line : log_.Lines())
      if (line.rfind("press ", 0) == 0) presses.push_back(line);
    return presses;
  }
  // The program's screen is shown once it waits for events, which it takes from then on.
  void AwaitWaiting() {
    ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(1, "clicks"); }, kWait)) << t_.Dump();
  }
  void AwaitPresses(std::size_t count) {
    ASSERT_TRUE(t_.WaitFor([&] { return Presses().size() >= count; }, kWait)) << log_.Text();
  }
  // A left click at a cell as libvterm sends it in the modes the program set; empty
  // until the program has turned mouse reports on.
  std::string Click(int col, int row) {
    std::string bytes = t_.TerminalMouseMove(col, row);
    bytes += t_.TerminalMouseButton(1, true);
    bytes += t_.TerminalMouseButton(1, false);
    return bytes;
  }
};

TEST_F(DoubleClick, TwoClicksWithinTheIntervalAreADoubleClickAndOneBeyondItASingle) {
  ASSERT_NO_FATAL_FAILURE(Launch("clicks-1000"));
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("interval 1000"));
  ASSERT_NO_FATAL_FAILURE(AwaitWaiting());
  std::string click;
  ASSERT_TRUE(t_.WaitFor(
      [&] {
        click = Click(10, 5);
        return click.find('M') != std::string::npos;
      },
      kWait))
      << "the program never turned mouse reports on";
  // Both clicks in one write: within the interval however loaded the machine.
  ASSERT_TRUE(t_.Send(click + click));
  ASSERT_NO_FATAL_FAILURE(AwaitPresses(2));
  t_.PumpFor(kBeyondInterval);
  ASSERT_TRUE(t_.Send(click));
  ASSERT_NO_FATAL_FAILURE(AwaitPresses(3));
  // A press at another cell right after is a single click too.
  ASSERT_TRUE(t_.Send(Click(11, 5)));
  ASSERT_NO_FATAL_FAILURE(AwaitPresses(4));
  EXPECT_EQ(Presses(), (std::vector<std::string>{"press 1 5 10 clicks 1 mods 0", "press 1 5 10 clicks 2 mods 0",
                                                 "press 1 5 10 clicks 1 mods 0", "press 1 5 11 clicks 1 mods 0"}))
      << log_.Text();
  ASSERT_TRUE(t_.Send("q"));
  ExpectEndsWith(0);
}

TEST_F(DoubleClick, ModifierKeysAndTheHorizontalWheelComeWithTheirEvents) {
  ASSERT_NO_FATAL_FAILURE(Launch("clicks"));
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("interval 500"));
  ASSERT_NO_FATAL_FAILURE(AwaitWaiting());
  // SGR codes: left with Shift (4) and Ctrl (16), the horizontal wheel right (67)
  // with Alt (8), the side button 8 (128).
  ASSERT_TRUE(t_.Send("\x1b[<20;7;3M\x1b[<20;7;3m\x1b[<75;7;3M\x1b[<128;7;3M\x1b[<128;7;3m"));
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("release 8 3 7 mods 0"));
  const std::vector<std::string> expected = {"press 1 3 7 clicks 1 mods 5", "release 1 3 7 mods 5",
                                             "wheel 0 hwheel 1 mods 2", "press 8 3 7 clicks 1 mods 0",
                                             "release 8 3 7 mods 0"};
  std::vector<std::string> got;
  for (const std::string& line : log_.Lines())
    if (line.rfind("press", 0) == 0 || line.rfind("release", 0) == 0 || line.rfind("wheel", 0) == 0)
      got.push_back(line);
  EXPECT_EQ(got, expected) << log_.Text();
  ASSERT_TRUE(t_.Send("q"));
  ExpectEndsWith(0);
}

}  // namespace
}  // namespace pavok::e2e

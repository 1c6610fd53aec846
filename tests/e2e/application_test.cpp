// SPDX-License-Identifier: MIT
// A program of an application's kind in the pseudo-terminal: events in order, the
// input descriptor in its own poll(), its own signal handler, its own blocking
// read, and a hang-up it asked to be told of.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/demo_steps.h"
#include "e2e/probe_test.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

class Application : public ProbeTest {
 protected:
  std::vector<std::string> Lines() const { return log_.Lines(); }
  bool Logged(const std::string& line) const { return log_.Has(line); }
  std::string Log() const { return log_.Text(); }
};

// A flood of clicks, drags, keys and motion in one write: every press and release
// comes, in order among the keys; motion is coalesced, never more than was sent.
TEST_F(Application, EventsInOrderUnderAFlood) {
  ASSERT_NO_FATAL_FAILURE(Launch("events"));
  AwaitLogged("started");
  std::string flood;
  std::vector<std::string> want;
  int motions = 0;
  for (int i = 0; i < 120; ++i) {
    const int col = 1 + i % 80, row = 1 + i % 25;
    for (int m = 0; m < 5; ++m, ++motions) flood += PtyTerminal::SgrMotion(1 + (col + m) % 80, row);
    flood += PtyTerminal::SgrPress(col, row, i % 3 == 1 ? 2 : 0);
    flood += std::string(1, static_cast<char>('a' + i % 16));
    flood += PtyTerminal::SgrRelease(col, row, i % 3 == 1 ? 2 : 0);
    const int bit = i % 3 == 1 ? 2 : 1;
    want.push_back("press " + std::to_string(bit) + " " + std::to_string(row) + " " + std::to_string(col) + " held " +
                   std::to_string(bit));
    want.push_back("key " + std::to_string('a' + i % 16));
    want.push_back("release " + std::to_string(bit) + " " + std::to_string(row) + " " + std::to_string(col) +
                   " held 0");
  }
  flood += "\t\x1b[Zq";
  want.push_back("key 9");
  want.push_back("key 0 15");
  want.push_back("key " + std::to_string('q'));
  ASSERT_TRUE(t_.Send(flood));
  ExpectEndsWith(0);

  std::vector<std::string> got;
  int motion_events = 0;
  for (const std::string& line : Lines()) {
    if (line.rfind("motion", 0) == 0) {
      ++motion_events;
    } else if (line != "started" && line != "ended" && line.rfind("resize", 0) != 0) {
      got.push_back(line);
    }
  }
  EXPECT_EQ(got, want);
  EXPECT_LE(motion_events, motions);
}

// The descriptor wakes the program's own poll() for a key, and a lone Esc comes
// through it too, once its timeout has passed.
TEST_F(Application, TheDescriptorWakesPoll) {
  ASSERT_NO_FATAL_FAILURE(Launch("descriptor"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(1, "descriptor"); }, kWait));
  ASSERT_TRUE(t_.Send("x"));
  AwaitLogged("key " + std::to_string('x'));
  ASSERT_TRUE(t_.Send("\x1b"));
  AwaitLogged("key 27");
  ASSERT_TRUE(t_.Send("q"));
  ExpectEndsWith(0);
  EXPECT_FALSE(Logged("poll timeout")) << Log();
  ExpectRestored(t_);
}

// A SIGINT handler the program set before the start runs, and finds the terminal
// already given back.
TEST_F(Application, ItsOwnInterruptHandlerRunsAfterTheTerminalIsRestored) {
  ASSERT_NO_FATAL_FAILURE(Launch("interrupt"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(1, "waiting"); }, kWait));
  ExpectProgramModes(t_);
  t_.Kill(SIGINT);
  ExpectEndsWith(7);
  EXPECT_TRUE(Logged("interrupt echo 1 icanon 1")) << Log();
  ExpectRestored(t_);
}

// A resize does not break the program's own blocking read.
TEST_F(Application, ItsBlockingReadGoesOnThroughAResize) {
  ASSERT_NO_FATAL_FAILURE(Launch("read"));
  AwaitLogged("reading");
  t_.Resize(100, 30);
  t_.Resize(80, 25);
  t_.PumpFor(Duration(20));
  ASSERT_TRUE(t_.Send("x"));
  AwaitLogged("read 1 ok x");
  ExpectEndsWith(0);
}

// Told of the hang-up: PavokPollKey says so, the routines answer "no mouse", and
// the code after the loop runs.
TEST_F(Application, AHangUpReachesTheProgramThatAskedForIt) {
  ASSERT_NO_FATAL_FAILURE(Launch("hangup"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(1, "polling"); }, kWait));
  t_.CloseMaster();
  ExpectEndsWith(0);
  EXPECT_TRUE(Logged("hangup seen")) << Log();
  EXPECT_TRUE(Logged("after the loop: PavokKey rc -1")) << Log();
  EXPECT_TRUE(Logged("ended")) << Log();
}

TEST_F(Application, AHangUpReachesAnEventLoop) {
  ASSERT_NO_FATAL_FAILURE(Launch("events"));
  ASSERT_TRUE(t_.Send("k"));
  AwaitLogged("key " + std::to_string('k'));
  t_.CloseMaster();
  ExpectEndsWith(0);
  const std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "hangup") << Log();
  EXPECT_EQ(lines.back(), "ended") << Log();
}

}  // namespace
}  // namespace pavok::e2e

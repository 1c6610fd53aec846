// SPDX-License-Identifier: MIT
// The program stays in control: an input that is closed or hangs up ends once and
// never spins, a frame is never held back, the end leaves the prompt below what the
// program drew, and Esc at the size notice is the program's key unless it asks to
// end there.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/probe_log.h"
#include "e2e/probe_test.h"
#include "e2e/pty_terminal.h"
#include "e2e/spawned_program.h"

namespace pavok::e2e {
namespace {

struct ClosedInputCase {
  const char* name;
  const char* mode;
  bool report;        // PavokOnHangup(PAVOK_HANGUP_REPORT)
  const char* tally;  // what the probe logs after its loop; nullptr: it never gets there
};
void PrintTo(const ClosedInputCase& c, std::ostream* os) { *os << c.name; }

class ClosedInput : public ::testing::TestWithParam<ClosedInputCase> {};

// prog <&- : the input is over before it began. By default the program ends there;
// one that asked to be told hears of it and its loop ends. Never a spin.
TEST_P(ClosedInput, IsTheEndOfInput) {
  const ClosedInputCase& c = GetParam();
  ProbeLog log;
  if (c.report) setenv("PROBE_REPORT", "1", 1);
  SpawnedProgram program;
  const bool started = program.Start({PAVOK_PROBE_PATH, c.mode, log.Path()}, -1);
  unsetenv("PROBE_REPORT");
  ASSERT_TRUE(started);
  const auto status = program.Wait(kWait);
  ASSERT_TRUE(status) << "still running with its input closed:\n" << log.Text();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  EXPECT_LT(program.CpuSeconds(), 1.0);
  if (c.tally) {
    EXPECT_EQ(log.Starting("keys "), c.tally) << log.Text();
  } else {
    EXPECT_EQ(log.Starting("keys "), "") << log.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, ClosedInput,
                         ::testing::Values(ClosedInputCase{"PollKeyEnds", "count", false, nullptr},
                                           ClosedInputCase{"PollKeyReported", "count", true,
                                                           "keys 0 presses 0 releases 0 in order -1"},
                                           ClosedInputCase{"EventsEnd", "count-events", false, nullptr},
                                           ClosedInputCase{"EventsReported", "count-events", true,
                                                           "keys 0 presses 0 releases 0 in order -1"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

using Probe = ProbeTest;

// kill -HUP while the terminal is still there, to a program that asked to hear of a
// hang-up: it is told once, gives the terminal back, and its code after the loop
// runs; no wait spins.
TEST_F(Probe, AHangUpSignalReachesTheProgramThatAskedForIt) {
  ASSERT_NO_FATAL_FAILURE(Launch("hangup"));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(1, "polling"); }, kWait));
  t_.Kill(SIGHUP);
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("hangup seen"));
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("after the loop: PavokKey rc -1"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  ExpectRestored(t_);
}

// A loop that draws a frame and sleeps, and never reads the clock: every frame is
// shown, whether it is sent by PavokPollKey or by PavokFlush.
class Frames : public Probe, public ::testing::WithParamInterface<const char*> {};

TEST_P(Frames, EveryFrameIsShown) {
  std::set<std::string> seen;
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam()));
  t_.WaitFor(
      [&] {
        seen.insert(t_.Text(1, 1, 9));
        return log_.Has("drawn");
      },
      Duration(30000));
  ASSERT_TRUE(log_.Has("drawn"));
  std::string missing;
  for (int frame = 1; frame <= 10; ++frame) {
    char text[16];
    std::snprintf(text, sizeof text, "frame %03d", frame);
    if (!seen.contains(text)) missing += std::string(" ") + text;
  }
  EXPECT_EQ(missing, "") << "frames never shown";
}

INSTANTIATE_TEST_SUITE_P(Senders, Frames, ::testing::Values("frames", "flush"));

// Text on rows 1 to 3 and the cursor back at the top when the program ends: the
// shell's prompt comes below the text.
TEST_F(Probe, TheEndPutsTheCursorBelowTheLowestUsedRow) {
  ASSERT_NO_FATAL_FAILURE(Launch("end-cursor"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(t_.CursorPosition(), std::make_pair(4, 1)) << t_.Dump();
}

// An application gets the Esc typed at the size notice as a key, after what it
// typed before, and goes on; the notice does not promise that Esc ends it.
TEST_F(Probe, EscAtTheSizeNoticeIsTheProgramsKey) {
  ASSERT_NO_FATAL_FAILURE(Launch("keys", 24));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(1, "Pavok needs a terminal of at least 80x25"); }, kWait));
  EXPECT_EQ(t_.FindRow("Esc ends the program."), 0) << t_.Dump();
  ASSERT_TRUE(t_.Send("a\x1b"));
  ASSERT_NO_FATAL_FAILURE(AwaitLogged("key 27"));
  const std::vector<std::string> want = {"started", "key 97", "key 27"};
  EXPECT_EQ(log_.Lines(), want);
  EXPECT_TRUE(t_.Running());
  t_.Resize(80, 25);
  ASSERT_TRUE(t_.Send("q"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
}

// Output sent to a file: the console still runs on the controlling terminal when
// the program asks for it there, and the file gets nothing of it.
TEST(ControllingTerminal, HoldsTheConsoleWhenOutputGoesToAFile) {
  ProbeLog log;
  const std::string out = log.Path() + ".out";
  PtyTerminal t;
  StartOptions options;
  options.argv = {"/bin/sh", "-c", "exec \"$0\" \"$1\" \"$2\" >\"$3\"", PAVOK_PROBE_PATH, "keys", log.Path(), out};
  options.env = {{"PROBE_TTY", "1"}};
  std::string error;
  ASSERT_TRUE(t.Start(options, &error)) << error;
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(1, "keys") && t.MouseMode() != 0; }, kWait)) << t.Dump();
  ASSERT_TRUE(t.Send("aq"));
  auto status = t.WaitExit(kWait);
  ASSERT_TRUE(status) << log.Text();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"started", "key 97", "key 113", "ended"}));
  ExpectRestored(t);
  std::ifstream file(out);
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "");
  std::remove(out.c_str());
}

}  // namespace
}  // namespace pavok::e2e

// SPDX-License-Identifier: MIT
// Every key, press and release arrives, in order: pastes of any length in each kind
// of loop a program may have, after an idle moment, through the size notice and
// from a pipe; bursts of clicks; motion that keeps its place among the keys.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/probe_log.h"
#include "e2e/probe_test.h"
#include "e2e/pty_terminal.h"
#include "e2e/spawned_program.h"

namespace pavok::e2e {
namespace {

constexpr Duration kPasteWait(120000);
constexpr long kPasteKeys = 100000;
// Long enough for the program to settle into its idle wait.
constexpr Duration kIdle(1100);

// The probe's paste: the letters a to z over and over, then '!' to end it.
std::string Paste(long keys) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(keys) + 1);
  for (long i = 0; i < keys; ++i) bytes.push_back(static_cast<char>('a' + i % 26));
  return bytes + "!";
}

std::string Tally(long keys, long clicks = 0) {
  return "keys " + std::to_string(keys) + " presses " + std::to_string(clicks) + " releases " + std::to_string(clicks) +
         " in order -1";
}

class InputFlow : public ProbeTest {
 protected:
  // The line the probe logs once the paste has ended.
  std::string AwaitTally() {
    std::string line;
    t_.WaitFor(
        [&] {
          line = log_.Starting("keys ");
          return !line.empty();
        },
        kPasteWait);
    return line;
  }
};

class PasteInALoop : public InputFlow, public ::testing::WithParamInterface<const char*> {};

// After a second of waiting, as a person pastes into a program that sat idle.
TEST_P(PasteInALoop, ArrivesWholeAndInOrder) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam()));
  t_.PumpFor(kIdle);
  ASSERT_TRUE(t_.Send(Paste(kPasteKeys), kPasteWait)) << "the program stopped taking input";
  EXPECT_EQ(AwaitTally(), Tally(kPasteKeys)) << log_.Text();
}

class ClicksInALoop : public InputFlow, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClicksInALoop, ABurstArrivesWhole) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam()));
  t_.PumpFor(kIdle);
  std::string burst;
  for (int i = 0; i < 400; ++i) burst += PtyTerminal::SgrClick(1 + i % 80, 1 + i % 25, i % 3 == 1 ? 2 : 0);
  ASSERT_TRUE(t_.Send(burst + "!", kPasteWait));
  EXPECT_EQ(AwaitTally(), Tally(0, 400)) << log_.Text();
}

std::string LoopName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
  return name;
}
INSTANTIATE_TEST_SUITE_P(Loops, PasteInALoop, ::testing::Values("count", "count-events", "count-fd"), LoopName);
INSTANTIATE_TEST_SUITE_P(Loops, ClicksInALoop, ::testing::Values("count-events", "count-fd"), LoopName);

// Typed while the size notice shows: held, and all of it taken in order once the
// screen fits. What the program cannot hold yet waits in the terminal.
TEST_F(InputFlow, APasteAtTheSizeNoticeArrivesWholeOnceItFits) {
  ASSERT_NO_FATAL_FAILURE(Launch("count", 24));
  ASSERT_TRUE(t_.WaitFor([&] { return t_.RowContains(1, "Pavok needs a terminal of at least 80x25"); }, kWait));
  t_.PumpFor(kIdle);
  const std::string paste = Paste(kPasteKeys);
  const std::size_t sent = t_.SendSome(paste, Duration(2000));
  t_.Resize(80, 25);
  ASSERT_TRUE(t_.Send(std::string_view(paste).substr(sent), kPasteWait));
  EXPECT_EQ(AwaitTally(), Tally(kPasteKeys)) << sent << " sent while the notice showed\n" << log_.Text();
}

// Motion is coalesced only with motion right before it: a key or a drag's key
// between two motions keeps its place.
TEST_F(InputFlow, MotionKeepsItsPlaceAmongKeys) {
  ASSERT_NO_FATAL_FAILURE(Launch("events"));
  const std::string drag = "\x1b[<32;";
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrMotion(5, 5) + "x" + PtyTerminal::SgrMotion(9, 9) + PtyTerminal::SgrPress(3, 3) +
                      drag + "4;4M" + "y" + drag + "6;6M" + PtyTerminal::SgrRelease(6, 6) + "q"));
  auto status = t_.WaitExit(kWait);
  ASSERT_TRUE(status) << log_.Text();
  const std::vector<std::string> want = {"started",
                                         "motion 5 5 held 0",
                                         "key 120",
                                         "motion 9 9 held 0",
                                         "press 1 3 3 held 1",
                                         "motion 4 4 held 1",
                                         "key 121",
                                         "motion 6 6 held 1",
                                         "release 1 6 6 held 0",
                                         "key 113",
                                         "ended"};
  EXPECT_EQ(log_.Lines(), want) << log_.Text();
}

// The demo's menu: Tabs pasted land where that many Tabs put the highlight.
TEST(InputFlowDemo, PastedTabsLandWhereThatManyPutTheHighlight) {
  PtyTerminal t;
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu(t));
  t.PumpFor(kIdle);
  const PtyTerminal::InputMark mark = t.MarkInput();
  ASSERT_TRUE(t.Send(std::string(1007, '\t'), kPasteWait));
  ASSERT_TRUE(t.WaitFor([&] { return t.InputTakenSince(mark); }, kPasteWait));
  t.PumpFor(Duration(300));
  for (int box = 1; box <= 9; ++box) {
    EXPECT_EQ(Inverted(t.Cell(demo_texts::BoxAt(box).top, demo_texts::BoxAt(box).left)), box == 7)
        << "box " << box << "\n"
        << t.Dump();
  }
}

// Piped input that comes after a pause is read as the program takes it.
TEST(InputFlowPipe, InputAfterAPauseArrivesWhole) {
  ProbeLog log;
  int pipe_fds[2];
  ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC), 0);
  SpawnedProgram program;
  ASSERT_TRUE(program.Start({PAVOK_PROBE_PATH, "count", log.Path()}, pipe_fds[0]));
  close(pipe_fds[0]);
  std::this_thread::sleep_for(kIdle);
  const std::string paste = Paste(300);
  ASSERT_EQ(write(pipe_fds[1], paste.data(), paste.size()), static_cast<ssize_t>(paste.size()));
  close(pipe_fds[1]);
  const auto status = program.Wait(kWait);
  ASSERT_TRUE(status) << "still running after its input ended:\n" << log.Text();
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
  EXPECT_EQ(log.Starting("keys "), Tally(300)) << log.Text();
}

}  // namespace
}  // namespace pavok::e2e

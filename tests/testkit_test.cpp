// SPDX-License-Identifier: MIT
// The test kit through its C interface, with small programs written for each case:
// how runs end, how waits take the script, the order of steps, and the reads.
#include "PAVOKTST.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PAVOKCOM.h"
#include "PAVOKEVT.h"
#include "PAVOKTRM.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/platform_state.h"
#include "platform/runtime/system.h"

namespace {

// What the programs saw, one line per thing, for the test to compare.
std::vector<std::string> seen;

std::string At(const PavokEvent& ev) { return " at " + std::to_string(ev.row) + "," + std::to_string(ev.col); }

std::string Describe(const PavokEvent& ev) {
  switch (ev.type) {
    case PAVOK_EVENT_KEY: return "key " + std::string(ev.key, static_cast<std::size_t>(ev.key_length));
    case PAVOK_EVENT_PRESS: return "press " + std::to_string(ev.button) + At(ev);
    case PAVOK_EVENT_RELEASE: return "release " + std::to_string(ev.button) + At(ev);
    case PAVOK_EVENT_MOTION: return "motion held " + std::to_string(ev.buttons) + At(ev);
    case PAVOK_EVENT_WHEEL: return "wheel " + std::to_string(ev.wheel);
    case PAVOK_EVENT_RESIZE:
      return "resize " + std::to_string(ev.rows) + "x" + std::to_string(ev.cols) + " fits " + std::to_string(ev.fits);
    case PAVOK_EVENT_HANGUP: return "hangup";
  }
  return "none";
}

// Events until Esc or a hang-up, waiting without limit: a wait that came back with
// nothing would be a fault of the kit.
int EventsUntilEsc() {
  PavokConsoleStart();
  PavokWriteLine("the program's screen");
  PavokEvent ev;
  for (;;) {
    const int got = PavokNextEvent(&ev, -1);
    if (got != 1) {
      seen.push_back("returned " + std::to_string(got));
      continue;
    }
    if (ev.type == PAVOK_EVENT_KEY && ev.key[0] == 27) break;
    seen.push_back(Describe(ev));
    if (ev.type == PAVOK_EVENT_HANGUP) break;
  }
  PavokConsoleEnd();
  return 7;
}

class TestKit : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    ASSERT_EQ(PavokTestBegin(), PAVOK_TEST_OK);
  }
  void TearDown() override { PavokTestEnd(); }

  int Run(int (*program)()) {
    status = -99;
    return PavokTestRun(program, &status);
  }
  int status = -99;
};

std::string Row(int row, int encoding = PAVOK_TEST_UTF8) {
  char text[PAVOK_TEST_ROW_SIZE];
  return PavokTestRow(row, text, sizeof text, encoding) < 0 ? "(error)" : text;
}

TEST_F(TestKit, MouseStepsArriveAsATerminalReportsThem) {
  PavokTestPress(5, 10, PAVOK_BUTTON_LEFT);
  PavokTestMotion(6, 12);
  PavokTestRelease(7, 14, PAVOK_BUTTON_LEFT);
  PavokTestMotion(8, 16);
  PavokTestClick(120, 30, PAVOK_BUTTON_RIGHT);  // a larger terminal's cell
  PavokTestWheel(3, 3, -2);
  PavokTestWheel(3, 3, 1);
  PavokTestResize(50, 132);
  PavokTestKeys("\x1b[Z");
  ASSERT_EQ(Run(&EventsUntilEsc), PAVOK_TEST_RETURNED);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"press 1 at 5,10", "motion held 1 at 6,12", "release 1 at 7,14",
                                      "motion held 0 at 8,16", "press 2 at 120,30", "release 2 at 120,30", "wheel -1",
                                      "wheel -1", "wheel 1", "resize 50x132 fits 1", std::string("key \0\x0f", 6)}));
  EXPECT_EQ(PavokTestEndsGiven(), 1);
}

void Seen(void* data) { seen.push_back(static_cast<const char*>(data)); }

// Steps a checkpoint queues come right after it, before the rest of the script.
void QueueFromCheckpoint(void*) {
  seen.push_back("checkpoint");
  PavokTestKeys("a");
  PavokTestCheckpoint(&Seen, const_cast<char*>("second"));
}

TEST_F(TestKit, StepsQueuedFromACheckpointComeRightAfterIt) {
  PavokTestCheckpoint(&QueueFromCheckpoint, nullptr);
  PavokTestKeys("b");
  ASSERT_EQ(Run(&EventsUntilEsc), PAVOK_TEST_RETURNED);
  EXPECT_EQ(seen, (std::vector<std::string>{"checkpoint", "key a", "second", "key b"}));
}

// Waits with a timeout: they end with input, or when a clock step reaches their
// end; checkpoints and earlier clock steps do not end them.
int WaitsTwoSeconds() {
  PavokConsoleStart();
  for (int i = 0; i < 3; ++i) {
    const int got = PavokWaitInput(2000);
    seen.push_back("waited " + std::to_string(got) + " until " + pavok::TimeText());
    if (got == 1) {
      char key[2];
      PavokPollKey(key);
    }
  }
  PavokConsoleEnd();
  return 0;
}

TEST_F(TestKit, AWaitEndsAtInputOrWhenAClockStepReachesItsEnd) {
  PavokTestClock(2000, 1, 1, 10, 0, 0);
  PavokTestClock(2000, 1, 1, 10, 0, 1);  // still a start time: no step before it
  PavokTestCheckpoint(&Seen, const_cast<char*>("checkpoint"));
  PavokTestClock(2000, 1, 1, 10, 0, 2);
  PavokTestClock(2000, 1, 1, 10, 0, 3);  // reaches 10:00:03
  PavokTestKeys("x");
  PavokTestClock(2000, 1, 1, 10, 0, 9);
  ASSERT_EQ(Run(&WaitsTwoSeconds), PAVOK_TEST_RETURNED);
  EXPECT_EQ(seen, (std::vector<std::string>{"checkpoint", "waited 0 until 10:00:03", "waited 1 until 10:00:03",
                                            "waited 0 until 10:00:09"}));
}

// A program that never ends by itself, in each way a program can wait.
int PollsForever() {
  PavokConsoleStart();
  char key[2];
  for (;;) PavokPollKey(key);
}
int WaitsForever() {
  PavokConsoleStart();
  PavokEvent ev;
  for (;;) PavokNextEvent(&ev, -1);
}
int MouseOnly() {
  PavokConsoleStart();
  int16_t ck, buttons, mk, prow, pcol, rrow, rcol;
  PavokInt(&ck, &buttons);
  for (;;) PavokKey(&mk, &prow, &pcol, &rrow, &rcol);
}
// Waits in its own poll() on the descriptor, for ever; a descriptor that is not
// there, or not readable within 10 s, ends it with its own status instead of
// hanging the test.
int WaitsOnItsDescriptorForever() {
  PavokConsoleStart();
  PavokOnHangup(PAVOK_HANGUP_REPORT);
  const int fd = PavokInputFd();
  if (fd < 0) return -2;
  PavokEvent ev;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 10000) != 1) return -3;
    while (PavokNextEvent(&ev, 0) == 1) {
    }
  }
}
// Told of the hang-up, and going on anyway: a key loop and an event loop.
int WaitsAfterTheHangUp() {
  PavokOnHangup(PAVOK_HANGUP_REPORT);
  return WaitsForever();
}
int IgnoresTheHangUp() {
  PavokConsoleStart();
  PavokOnHangup(PAVOK_HANGUP_REPORT);
  char key[2];
  for (;;) PavokPollKey(key);
}

struct HungCase {
  const char* name;
  int (*program)();
  const char* end_with;  // nullptr: the end of input
  bool ends_given;
};

TEST_F(TestKit, AProgramThatDoesNotEndIsStoppedWithItsScreen) {
  const HungCase cases[] = {
      {"polls keys, Esc given", &PollsForever, "\x1b", true},
      {"waits for events, Esc given", &WaitsForever, "\x1b", true},
      {"polls only the mouse, Esc given", &MouseOnly, "\x1b", true},
      {"waits on its descriptor, Esc given", &WaitsOnItsDescriptorForever, "\x1b", true},
      {"waits on its descriptor, nothing after the script", &WaitsOnItsDescriptorForever, "", false},
      {"waits on its descriptor, told of the hang-up", &WaitsOnItsDescriptorForever, nullptr, false},
      {"nothing after the script", &WaitsForever, "", false},
      {"told of the hang-up", &IgnoresTheHangUp, nullptr, false},
      {"waits for events, told of the hang-up", &WaitsAfterTheHangUp, nullptr, false},
  };
  for (const HungCase& c : cases) {
    SCOPED_TRACE(c.name);
    PavokTestBegin();
    PavokTestKeys("q");
    PavokTestEndWith(c.end_with);
    PavokWriteLine("left on the screen");  // the console is the kit's from Begin on
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(c.program), PAVOK_TEST_STOPPED);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("PavokTestRun: the program was stopped"), std::string::npos) << said;
    EXPECT_EQ(status, -1);
    EXPECT_EQ(PavokTestEndsGiven() > 0, c.ends_given);
    EXPECT_EQ(PavokTestStepsLeft(), 0);
    EXPECT_EQ(Row(1), "left on the screen");
  }
}

// The ends inside Pavok: each comes back with its status.
int EndsThroughEndProgram() {
  PavokConsoleStart();
  PavokWriteLine("ending");
  pavok::EndProgram();
}
int EndsAtTheEndOfInput() {
  PavokConsoleStart();
  char key[2];
  while (PavokPollKey(key) >= 0) {
  }
  return 5;  // not reached: the hang-up was not asked for
}

struct Marker {
  ~Marker() { seen.push_back("unwound"); }
};
int CxxProgramEnds() {
  Marker marker;
  PavokConsoleStart();
  pavok::FatalStop(7);
}

// A catch-all of its own takes the end, and tries to carry on.
int SwallowsTheEnd() {
  PavokConsoleStart();
  try {
    pavok::EndProgram();
  } catch (...) {
    seen.push_back("caught");
  }
  char key[2];
  try {
    PavokPollKey(key);
  } catch (...) {
    seen.push_back("caught again");
  }
  return 3;
}

TEST_F(TestKit, EndsInsidePavokComeBackWithTheirStatus) {
  EXPECT_EQ(Run(&EndsThroughEndProgram), PAVOK_TEST_EXITED);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Row(1), "ending");

  PavokTestBegin();
  PavokTestKeys("a");
  PavokTestEndWith(nullptr);
  EXPECT_EQ(Run(&EndsAtTheEndOfInput), PAVOK_TEST_EXITED);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(PavokTestEndsGiven(), 0);

  PavokTestBegin();
  EXPECT_EQ(Run(&CxxProgramEnds), PAVOK_TEST_EXITED);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Row(2), "Out of memory in module PAVOKDEM at address 0000:0007");
  EXPECT_EQ(seen, std::vector<std::string>{"unwound"});

  seen.clear();
  PavokTestBegin();
  EXPECT_EQ(Run(&SwallowsTheEnd), PAVOK_TEST_EXITED);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"caught", "caught again"}));
}

// Starts its console and ends it again: PavokConsoleStart finds the kit's.
int StartsAndEnds() {
  seen.push_back("start " + std::to_string(PavokConsoleStart()));
  PavokSetColours(PAVOK_YELLOW, PAVOK_BLUE);
  PavokLocate(4, 78);
  PavokWrite("\x01\xDA\xC4");  // ☺┌─ in code page 437
  PavokLocate(5, 1);
  pavok::Write(std::string_view("a\0b", 3));  // code 0 in a cell
  PavokSetColours(PAVOK_WHITE, PAVOK_BLACK);
  int16_t ck, buttons;
  PavokInt(&ck, &buttons);
  PavokSet(1);
  char key[2];
  while (PavokPollKey(key) == 0) {
  }
  PavokConsoleEnd();
  return 0;
}

void PointerAt(void* data) {
  int row = 0, col = 0;
  const int shown = PavokTestMouseCursor(&row, &col);
  seen.push_back(std::string(static_cast<const char*>(data)) + ": " + std::to_string(shown) + " at " +
                 std::to_string(row) + "," + std::to_string(col));
}

TEST_F(TestKit, ReadsTheScreenAndTheMouseCursor) {
  PavokTestCheckpoint(&PointerAt, const_cast<char*>("start"));
  PavokTestMotion(20, 70);
  PavokTestCheckpoint(&PointerAt, const_cast<char*>("moved"));
  PavokTestKeys("x");
  ASSERT_EQ(Run(&StartsAndEnds), PAVOK_TEST_RETURNED);
  EXPECT_EQ(seen, (std::vector<std::string>{"start 1", "start: 1 at 13,41", "moved: 1 at 20,70"}));

  EXPECT_EQ(Row(4), std::string(77, ' ') + "☺┌─");
  EXPECT_EQ(Row(4, PAVOK_TEST_CP437), std::string(77, ' ') + "\x01\xDA\xC4");
  EXPECT_EQ(Row(5), "a b");
  EXPECT_EQ(Row(5, PAVOK_TEST_CP437), "a b");
  EXPECT_EQ(Row(6), "");
  unsigned char ch = 0, attr = 0;
  ASSERT_EQ(PavokTestCell(4, 79, &ch, &attr), PAVOK_TEST_OK);
  EXPECT_EQ(ch, 0xDA);
  EXPECT_EQ(attr, 0x1E);  // yellow on blue
  ASSERT_EQ(PavokTestCell(4, 77, ch, attr), PAVOK_TEST_OK);
  EXPECT_EQ(attr, 0x07);

  char screen[PAVOK_TEST_SCREEN_SIZE];
  const int length = PavokTestScreen(screen, sizeof screen);
  EXPECT_EQ(std::string(screen, static_cast<std::size_t>(length)),
            "\n\n\n" + std::string(77, ' ') + "☺┌─\na b\n" + std::string(20, '\n'));
  EXPECT_EQ(PavokTestScreen(screen, length), PAVOK_TEST_ERROR);  // no room for the NUL

  // As the program left it when it ended its console: still shown there.
  int row = 0, col = 0;
  EXPECT_EQ(PavokTestMouseCursor(&row, &col), 1);
  EXPECT_EQ(row, 20);
  EXPECT_EQ(col, 70);
}

TEST_F(TestKit, ComparesTheScreenRowByRow) {
  PavokLocate(2, 3);
  PavokWrite("two");
  PavokLocate(25, 1);
  PavokWrite("last");
  std::string want = "\n  two   \n" + std::string(22, '\n') + "last\n";
  EXPECT_EQ(PavokTestCompareScreen(want.c_str()), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(PavokTestCompareScreen("\n  two\n"), 25);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "screen differs at row 25\n   got: [last]\n  want: []\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(PavokTestCompareScreen("\n  tw0\n"), 2);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(PavokTestCompareScreen((want + "26\n").c_str()), PAVOK_TEST_ERROR);
}

int ReturnsAtOnce() { return 42; }

void Throws(void*) {
  // A test that begins or ends from inside the run would pull the console away.
  EXPECT_EQ(PavokTestBegin(), PAVOK_TEST_ERROR);
  PavokTestEnd();
  throw std::runtime_error("from the checkpoint");
}
int PollsUntilAKey() {
  PavokConsoleStart();
  char key[2];
  while (PavokPollKey(key) == 0) {
  }
  return 0;
}

TEST_F(TestKit, RefusesWhatCannotBe) {
  EXPECT_EQ(PavokTestPress(1, 1, 0), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestClick(1, 1, PAVOK_BUTTON_LEFT | PAVOK_BUTTON_RIGHT), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestMotion(0, 5), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestWheel(1, 1, 0), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestResize(0, 80), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestClock(2023, 2, 29, 0, 0, 0), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestClock(2024, 2, 29, 24, 0, 0), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestClock(2024, 2, 29, 23, 59, 59), PAVOK_TEST_OK);
  EXPECT_EQ(PavokTestKeys(nullptr), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestCheckpoint(nullptr, nullptr), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestRun(nullptr, nullptr), PAVOK_TEST_ERROR);
  char text[PAVOK_TEST_ROW_SIZE];
  EXPECT_EQ(PavokTestRow(0, text, sizeof text, PAVOK_TEST_UTF8), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestRow(26, text, sizeof text, PAVOK_TEST_UTF8), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestRow(1, text, sizeof text, 2), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestCell(1, 81, nullptr, nullptr), PAVOK_TEST_ERROR);

  EXPECT_EQ(Run(&ReturnsAtOnce), PAVOK_TEST_RETURNED);
  EXPECT_EQ(status, 42);
  EXPECT_EQ(PavokTestStepsLeft(), 0);
  EXPECT_EQ(Run(&ReturnsAtOnce), PAVOK_TEST_ERROR) << "one run per test";
  EXPECT_EQ(PavokTestKeys("x"), PAVOK_TEST_ERROR) << "the script is closed after the run";

  PavokTestEnd();
  EXPECT_EQ(PavokTestKeys("x"), PAVOK_TEST_ERROR) << "no test begun";
  EXPECT_EQ(PavokTestRow(1, text, sizeof text, PAVOK_TEST_UTF8), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestRun(&ReturnsAtOnce, nullptr), PAVOK_TEST_ERROR);

  // A checkpoint's exception passes through, the run closed behind it.
  PavokTestBegin();
  PavokTestCheckpoint(&Throws, nullptr);
  PavokTestKeys("x");
  EXPECT_THROW(PavokTestRun(&PollsUntilAKey, nullptr), std::runtime_error);
  EXPECT_EQ(PavokTestStepsLeft(), 1);
  EXPECT_EQ(PavokTestRun(&PollsUntilAKey, nullptr), PAVOK_TEST_ERROR);
}

// ---- Large steps: every key and event of a step arrives, in order, in each kind of
// loop, the queues held to their capacity while the program takes them.

// What a loop took, and the most that waited in the key and event queues.
struct Taken {
  std::string keys;
  int wheel = 0;
  std::size_t most_queued = 0;
};
Taken taken;

void NoteQueues() {
  taken.most_queued = std::max({taken.most_queued, pavok::Keyboard().Size(), pavok::Platform().events.Size()});
}

// False at Esc or the hang-up.
bool TakeEvent(const PavokEvent& ev) {
  NoteQueues();
  if (ev.type == PAVOK_EVENT_KEY && ev.key[0] == 27) return false;
  if (ev.type == PAVOK_EVENT_KEY) taken.keys += ev.key[0];
  if (ev.type == PAVOK_EVENT_WHEEL) ++taken.wheel;
  return ev.type != PAVOK_EVENT_HANGUP;
}

int KeyLoop() {
  PavokConsoleStart();
  char key[2];
  for (;;) {
    const int n = PavokPollKey(key);
    NoteQueues();
    if (n == 1 && key[0] == 27) break;
    if (n == 1) taken.keys += key[0];
  }
  PavokConsoleEnd();
  return 0;
}

int EventLoop() {
  PavokConsoleStart();
  PavokEvent ev;
  while (PavokNextEvent(&ev, 100) != 1 || TakeEvent(ev)) {
  }
  PavokConsoleEnd();
  return 0;
}

// The loop PAVOKEVT.h shows: its own poll() on the descriptor, then every event
// there is. No descriptor, or one not readable within 10 s, ends it with -1.
int DescriptorLoop() {
  PavokConsoleStart();
  const int fd = PavokInputFd();
  PavokEvent ev;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (fd < 0 || poll(&ready, 1, 10000) != 1) return -1;
    while (PavokNextEvent(&ev, 0) == 1) {
      if (!TakeEvent(ev)) {
        PavokConsoleEnd();
        return 0;
      }
    }
  }
}

std::string Letters(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// What the program had taken when the step after the large one came.
std::vector<std::size_t> at_checkpoint;
void NoteTaken(void*) { at_checkpoint.push_back(taken.keys.size() + static_cast<std::size_t>(taken.wheel)); }

struct LargeStep {
  const char* name;
  std::function<void()> script;
  std::size_t keys;
  int wheel;
};

TEST_F(TestKit, EveryKeyAndEventOfALargeStepArrivesInOrder) {
  const LargeStep steps[] = {
      {"600 keys", [] { PavokTestKeys(Letters(600).c_str()); }, 600, 0},
      {"10000 keys", [] { PavokTestKeys(Letters(10000).c_str()); }, 10000, 0},
      {"10000 keys typed at the size notice",
       [] {
         PavokTestResize(24, 80);
         PavokTestKeys(Letters(10000).c_str());
         PavokTestResize(25, 80);
       },
       10000, 0},
      {"300 wheel notches", [] { PavokTestWheel(3, 3, 300); }, 0, 300},
      {"10000 wheel notches", [] { PavokTestWheel(3, 3, -10000); }, 0, 10000},
  };
  struct Loop {
    const char* name;
    int (*program)();
    bool takes_wheel;
  };
  const Loop loops[] = {
      {"key loop", &KeyLoop, false},
      {"event loop", &EventLoop, true},
      {"descriptor loop", &DescriptorLoop, true},
  };
  for (const Loop& loop : loops) {
    for (const LargeStep& step : steps) {
      if (step.wheel > 0 && !loop.takes_wheel) continue;
      SCOPED_TRACE(std::string(loop.name) + ", " + step.name);
      taken = Taken{};
      at_checkpoint.clear();
      PavokTestBegin();
      step.script();
      PavokTestCheckpoint(&NoteTaken, nullptr);
      ASSERT_EQ(Run(loop.program), PAVOK_TEST_RETURNED);
      EXPECT_EQ(status, 0);
      const std::string want = Letters(step.keys);
      EXPECT_EQ(taken.keys.size(), want.size());
      EXPECT_TRUE(taken.keys == want)
          << "first difference at key "
          << std::mismatch(want.begin(), want.end(), taken.keys.begin(), taken.keys.end()).first - want.begin();
      EXPECT_EQ(taken.wheel, step.wheel);
      // The next step waited until the program had taken all of this one.
      EXPECT_EQ(at_checkpoint, std::vector<std::size_t>{step.keys + static_cast<std::size_t>(step.wheel)});
      // Fed as the queues have room: a queue the program takes from holds at most 256.
      EXPECT_LE(taken.most_queued, 256u);
      EXPECT_EQ(PavokTestEndsGiven(), 1);
    }
  }
}

// Reads only the mouse: the keys before a click fill their queue and are never
// taken, yet they do not hold the click up.
int TakesOnlyAClick() {
  PavokConsoleStart();
  int16_t ck, buttons, mk = 0, prow = 0, pcol = 0, rrow = 0, rcol = 0;
  PavokInt(&ck, &buttons);
  while (mk == 0) PavokKey(&mk, &prow, &pcol, &rrow, &rcol);
  seen.push_back("click at " + std::to_string(prow) + "," + std::to_string(pcol));
  seen.push_back(std::to_string(pavok::Keyboard().Size()) + " keys waiting");
  PavokConsoleEnd();
  return 0;
}

TEST_F(TestKit, AQueueNobodyTakesFromDoesNotHoldTheRestOfAStepUp) {
  PavokTestKeys((Letters(300) + "\x1b[<0;9;4M\x1b[<0;9;4m").c_str());
  ASSERT_EQ(Run(&TakesOnlyAClick), PAVOK_TEST_RETURNED);
  EXPECT_EQ(seen, (std::vector<std::string>{"click at 4,9", "300 keys waiting"}));
}

// ---- A program that waits on its own descriptor.

TEST_F(TestKit, AProgramThatWaitsOnItsDescriptorRunsToItsEnd) {
  taken = Taken{};
  PavokTestKeys("ab");
  PavokTestCheckpoint(&Seen, const_cast<char*>("checkpoint"));
  PavokTestClock(1989, 3, 24, 12, 0, 5);
  PavokTestClick(4, 9, PAVOK_BUTTON_LEFT);
  PavokTestWheel(4, 9, 2);
  ASSERT_EQ(Run(&DescriptorLoop), PAVOK_TEST_RETURNED);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(taken.keys, "ab");
  EXPECT_EQ(taken.wheel, 2);
  EXPECT_EQ(seen, std::vector<std::string>{"checkpoint"});
  EXPECT_EQ(PavokTestStepsLeft(), 0);
  EXPECT_EQ(PavokTestEndsGiven(), 1);

  // Told of the end of input, it gets the hang-up through the same loop.
  taken = Taken{};
  PavokTestBegin();
  PavokTestKeys("c");
  PavokTestEndWith(nullptr);
  ASSERT_EQ(Run([] {
              PavokOnHangup(PAVOK_HANGUP_REPORT);
              return DescriptorLoop();
            }),
            PAVOK_TEST_RETURNED);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(taken.keys, "c");
}

// ---- Values a step cannot have.

struct Refused {
  const char* name;
  std::function<int()> call;
  int want;
};

TEST_F(TestKit, RefusesValuesOutsideTheirRange) {
  const Refused cases[] = {
      {"wheel INT_MIN", [] { return PavokTestWheel(1, 1, INT_MIN); }, PAVOK_TEST_ERROR},
      {"wheel INT_MAX", [] { return PavokTestWheel(1, 1, INT_MAX); }, PAVOK_TEST_ERROR},
      {"wheel -10001", [] { return PavokTestWheel(1, 1, -10001); }, PAVOK_TEST_ERROR},
      {"wheel 10001", [] { return PavokTestWheel(1, 1, 10001); }, PAVOK_TEST_ERROR},
      {"wheel -10000", [] { return PavokTestWheel(1, 1, -10000); }, PAVOK_TEST_OK},
      {"wheel 10000", [] { return PavokTestWheel(1, 1, 10000); }, PAVOK_TEST_OK},
      {"click beyond the largest cell a terminal reports", [] { return PavokTestClick(32768, 1, PAVOK_BUTTON_LEFT); },
       PAVOK_TEST_ERROR},
      {"motion beyond it", [] { return PavokTestMotion(1, INT_MAX); }, PAVOK_TEST_ERROR},
      {"wheel beyond it", [] { return PavokTestWheel(32768, 1, 1); }, PAVOK_TEST_ERROR},
      {"press at the largest cell", [] { return PavokTestPress(32767, 32767, PAVOK_BUTTON_LEFT); }, PAVOK_TEST_OK},
      {"size 0 rows", [] { return PavokTestResize(0, 80); }, PAVOK_TEST_ERROR},
      {"size of negative columns", [] { return PavokTestResize(25, INT_MIN); }, PAVOK_TEST_ERROR},
      {"size beyond the largest", [] { return PavokTestResize(32768, 80); }, PAVOK_TEST_ERROR},
      {"size 1x1", [] { return PavokTestResize(1, 1); }, PAVOK_TEST_OK},
      {"year 0", [] { return PavokTestClock(0, 1, 1, 0, 0, 0); }, PAVOK_TEST_ERROR},
      {"year 10000", [] { return PavokTestClock(10000, 1, 1, 0, 0, 0); }, PAVOK_TEST_ERROR},
      {"year INT_MIN", [] { return PavokTestClock(INT_MIN, 1, 1, 0, 0, 0); }, PAVOK_TEST_ERROR},
      {"year INT_MAX", [] { return PavokTestClock(INT_MAX, 12, 31, 23, 59, 59); }, PAVOK_TEST_ERROR},
      {"year 9999", [] { return PavokTestClock(9999, 12, 31, 23, 59, 59); }, PAVOK_TEST_OK},
      {"year 1", [] { return PavokTestClock(1, 1, 1, 0, 0, 0); }, PAVOK_TEST_OK},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    PavokTestBegin();
    PavokTestKeys("x");  // clock steps after it are steps, not the start time
    EXPECT_EQ(c.call(), c.want);
  }
}

// ---- A terminal smaller than 80x25: the size notice.

// Polls keys until Esc, each key seen.
int KeysUntilEsc() {
  PavokConsoleStart();
  PavokWriteLine("the program's screen");
  char key[2];
  for (;;) {
    const int n = PavokPollKey(key);
    if (n == 1 && key[0] == 27) break;
    if (n == 1) seen.push_back("key " + std::string(1, key[0]));
  }
  PavokConsoleEnd();
  return 8;
}

int EndsOnEscAtTheNotice() {
  PavokOnNoticeEsc(PAVOK_NOTICE_ESC_END);
  return EventsUntilEsc();
}

// The screen reads back as the program's, not as the notice a terminal shows.
void RowOne(void*) { seen.push_back("row 1: " + Row(1)); }

struct NoticeCase {
  const char* name;
  std::function<void()> script;
  int (*program)();
  int outcome, status;
  std::vector<std::string> seen;
  int ends_given;
};

TEST_F(TestKit, ASmallTerminalHoldsInputAsTheNoticeDoes) {
  // clang-format off
  const NoticeCase cases[] = {
      {"held until it fits, then taken in order",
       [] {
         PavokTestResize(24, 80);
         PavokTestKeys("ab");
         PavokTestClick(3, 4, PAVOK_BUTTON_LEFT);
         PavokTestCheckpoint(&RowOne, nullptr);
         PavokTestResize(25, 80);
         PavokTestKeys("c");
       },
       &EventsUntilEsc, PAVOK_TEST_RETURNED, 7,
       {"resize 24x80 fits 0", "row 1: the program's screen", "resize 25x80 fits 1", "key a", "key b",
        "press 1 at 3,4", "release 1 at 3,4", "key c"},
       1},
      {"a size that still does not fit",
       [] {
         PavokTestResize(30, 79);
         PavokTestKeys("a");
         PavokTestResize(10, 40);
         PavokTestKeys("b");
         PavokTestResize(40, 100);
       },
       &EventsUntilEsc, PAVOK_TEST_RETURNED, 7,
       {"resize 30x79 fits 0", "resize 10x40 fits 0", "resize 40x100 fits 1", "key a", "key b"}, 1},
      {"Esc at the notice is the program's key, after what was held",
       [] {
         PavokTestResize(20, 40);
         PavokTestKeys("ab");
         PavokTestKeys("\x1b");
       },
       &EventsUntilEsc, PAVOK_TEST_RETURNED, 7, {"resize 20x40 fits 0", "key a", "key b"}, 0},
      {"the end input at the notice",
       [] {
         PavokTestResize(20, 40);
         PavokTestKeys("a");
       },
       &KeysUntilEsc, PAVOK_TEST_RETURNED, 8, {"key a"}, 1},
      {"a key loop's keys held until it fits",
       [] {
         PavokTestResize(1, 1);
         PavokTestKeys("xy");
         PavokTestCheckpoint(&RowOne, nullptr);
         PavokTestResize(25, 80);
       },
       &KeysUntilEsc, PAVOK_TEST_RETURNED, 8, {"row 1: the program's screen", "key x", "key y"}, 1},
      {"Esc at the notice ends a program that asked for it",
       [] {
         PavokTestResize(24, 80);
         PavokTestKeys("ab\x1b");
         PavokTestKeys("c");
       },
       &EndsOnEscAtTheNotice, PAVOK_TEST_EXITED, 0, {"resize 24x80 fits 0"}, 0},
  };
  // clang-format on
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    PavokTestBegin();
    c.script();
    ASSERT_EQ(Run(c.program), c.outcome);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(PavokTestEndsGiven(), c.ends_given);
  }
}

}  // namespace

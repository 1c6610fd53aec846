// SPDX-License-Identifier: MIT
// The test kit through its C interface, with small programs written for each case:
// how runs end, how waits take the script, the order of steps, and the reads.
#include "PAVOKTST.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PAVOKCOM.h"
#include "PAVOKEVT.h"
#include "PAVOKTRM.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/console_calls.h"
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
    case PAVOK_EVENT_RESIZE: return "resize " + std::to_string(ev.rows) + "x" + std::to_string(ev.cols);
    case PAVOK_EVENT_HANGUP: return "hangup";
  }
  return "none";
}

// Events until Esc or a hang-up, waiting without limit: a wait that came back with
// nothing would be a fault of the kit.
int EventsUntilEsc() {
  PavokConsoleStart();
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
  EXPECT_EQ(seen, (std::vector<std::string>{"press 1 at 5,10", "motion held 1 at 6,12", "release 1 at 7,14",
                                             "motion held 0 at 8,16", "press 2 at 120,30", "release 2 at 120,30",
                                             "wheel -1", "wheel -1", "wheel 1", "resize 50x132",
                                             std::string("key \0\x0f", 6)}));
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
// Told of the hang-up, and going on anyway.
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
      {"nothing after the script", &WaitsForever, "", false},
      {"told of the hang-up", &IgnoresTheHangUp, nullptr, false},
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
  EXPECT_EQ(PavokTestResize(24, 80), PAVOK_TEST_ERROR);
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

}  // namespace

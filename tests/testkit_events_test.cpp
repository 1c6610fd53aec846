// SPDX-License-Identifier: MIT
// The test kit's modifiers, click timing, side buttons, horizontal wheel and keys
// with modifiers, through its C interface, and what an event program gets of them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PAVOKCOM.h"
#include "PAVOKEVT.h"
#include "PAVOKKEY.h"
#include "PAVOKTRM.h"
#include "PAVOKTST.h"

namespace {

std::vector<std::string> seen;

std::string Describe(const PavokEvent& ev) {
  const std::string at = " at " + std::to_string(ev.row) + "," + std::to_string(ev.col);
  const std::string mods = " mods " + std::to_string(ev.modifiers);
  const std::string time = " t " + std::to_string(ev.time_ms);
  switch (ev.type) {
    case PAVOK_EVENT_KEY:
      if (ev.key_length == 2) return "key 0," + std::to_string(static_cast<unsigned char>(ev.key[1])) + mods + time;
      return "key " + std::string(1, ev.key[0]) + mods + time;
    case PAVOK_EVENT_PRESS:
      return "press " + std::to_string(ev.button) + at + " clicks " + std::to_string(ev.clicks) + mods + time;
    case PAVOK_EVENT_RELEASE: return "release " + std::to_string(ev.button) + at + mods + time;
    case PAVOK_EVENT_MOTION: return "motion held " + std::to_string(ev.buttons) + at + mods;
    case PAVOK_EVENT_WHEEL: return "wheel " + std::to_string(ev.wheel) + "," + std::to_string(ev.hwheel) + mods;
    default: return "event " + std::to_string(ev.type);
  }
}

bool ReservedIsZero(const PavokEvent& ev) {
  for (int word : ev.reserved)
    if (word != 0) return false;
  return true;
}

// Events until Esc. Each event is taken into a struct filled with 0xff first, so a
// field the library leaves unset shows.
int EventsUntilEsc() {
  PavokConsoleStart();
  for (;;) {
    PavokEvent ev;
    std::memset(&ev, 0xff, sizeof ev);
    if (PavokNextEvent(&ev, -1) != 1) continue;
    if (ev.type == PAVOK_EVENT_KEY && ev.key_length == 1 && ev.key[0] == 27) break;
    seen.push_back(Describe(ev));
    if (!ReservedIsZero(ev)) seen.push_back("reserved space not cleared");
  }
  PavokConsoleEnd();
  return 0;
}

class KitEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    ASSERT_EQ(PavokTestBegin(), PAVOK_TEST_OK);
  }
  void TearDown() override { PavokTestEnd(); }
  void RunEvents() {
    int status = -1;
    ASSERT_EQ(PavokTestRun(&EventsUntilEsc, &status), PAVOK_TEST_RETURNED);
  }
};

TEST_F(KitEvents, MouseStepsCarryTheModifierKeysHeld) {
  PavokTestModifiers(PAVOK_MOD_SHIFT | PAVOK_MOD_CTRL);
  PavokTestPress(5, 10, PAVOK_BUTTON_LEFT);
  PavokTestMotion(6, 11);
  PavokTestRelease(6, 11, PAVOK_BUTTON_LEFT);
  PavokTestModifiers(PAVOK_MOD_ALT);
  PavokTestWheel(3, 3, -1);
  PavokTestHWheel(3, 3, 2);
  PavokTestClick(7, 7, PAVOK_BUTTON_RIGHT);
  PavokTestModifiers(0);
  PavokTestHWheel(3, 3, -1);
  PavokTestMotion(8, 8);
  ASSERT_NO_FATAL_FAILURE(RunEvents());
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "press 1 at 5,10 clicks 1 mods 5 t 0", "motion held 1 at 6,11 mods 5", "release 1 at 6,11 mods 5 t 0",
                "wheel -1,0 mods 2", "wheel 0,1 mods 2", "wheel 0,1 mods 2", "press 2 at 7,7 clicks 1 mods 2 t 0",
                "release 2 at 7,7 mods 2 t 0", "wheel 0,-1 mods 0", "motion held 0 at 8,8 mods 0"}));
}

TEST_F(KitEvents, TheSideButtonsArePressedHeldAndReleased) {
  PavokTestPress(2, 2, PAVOK_BUTTON_FOURTH);
  PavokTestMotion(2, 3);
  PavokTestPress(2, 3, PAVOK_BUTTON_LEFT);
  PavokTestRelease(2, 3, PAVOK_BUTTON_FOURTH);
  PavokTestRelease(2, 3, PAVOK_BUTTON_LEFT);
  PavokTestClick(4, 4, PAVOK_BUTTON_FIFTH);
  ASSERT_NO_FATAL_FAILURE(RunEvents());
  EXPECT_EQ(seen, (std::vector<std::string>{"press 8 at 2,2 clicks 1 mods 0 t 0", "motion held 8 at 2,3 mods 0",
                                            "press 1 at 2,3 clicks 1 mods 0 t 0", "release 8 at 2,3 mods 0 t 0",
                                            "release 1 at 2,3 mods 0 t 0", "press 16 at 4,4 clicks 1 mods 0 t 0",
                                            "release 16 at 4,4 mods 0 t 0"}));
}

// The kit's clock drives the event times and so the double-click interval.
TEST_F(KitEvents, ClicksAreDoubleOrSingleAsTheScriptTimesThem) {
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);
  PavokTestElapse(100);
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);  // within: a double click
  PavokTestElapse(500);
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);  // at the interval exactly: a triple
  PavokTestElapse(10);
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);  // after three: a single again
  PavokTestElapse(501);
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);  // beyond: a single
  PavokTestClock(1989, 3, 24, 12, 0, 2);    // the clock set forward 0.889 s: time passes
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);
  PavokTestClock(1989, 3, 24, 11, 0, 0);  // set back: no time passes
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);
  ASSERT_NO_FATAL_FAILURE(RunEvents());
  std::vector<std::string> presses;
  for (const std::string& line : seen)
    if (line.rfind("press", 0) == 0) presses.push_back(line);
  EXPECT_EQ(presses,
            (std::vector<std::string>{"press 1 at 5,5 clicks 1 mods 0 t 0", "press 1 at 5,5 clicks 2 mods 0 t 100",
                                      "press 1 at 5,5 clicks 3 mods 0 t 600", "press 1 at 5,5 clicks 1 mods 0 t 610",
                                      "press 1 at 5,5 clicks 1 mods 0 t 1111", "press 1 at 5,5 clicks 1 mods 0 t 2000",
                                      "press 1 at 5,5 clicks 2 mods 0 t 2000"}));
}

// The program sets the interval; a value out of range leaves it as it was.
int ClicksWithALongInterval() {
  seen.push_back("default " + std::to_string(PavokClickInterval()));
  const int negative = PavokSetClickInterval(-1);
  const int too_long = PavokSetClickInterval(10001);
  seen.push_back("-1: " + std::to_string(negative) + ", 10001: " + std::to_string(too_long) + ", now " +
                 std::to_string(PavokClickInterval()));
  const int set = PavokSetClickInterval(2000);
  seen.push_back("2000: " + std::to_string(set) + ", now " + std::to_string(PavokClickInterval()));
  return EventsUntilEsc();
}

TEST_F(KitEvents, TheProgramSetsTheDoubleClickInterval) {
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);
  PavokTestElapse(1900);
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);
  int status = -1;
  ASSERT_EQ(PavokTestRun(&ClicksWithALongInterval, &status), PAVOK_TEST_RETURNED);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"default 500", "-1: -1, 10001: -1, now 500", "2000: 0, now 2000",
                                      "press 1 at 5,5 clicks 1 mods 0 t 0", "release 1 at 5,5 mods 0 t 0",
                                      "press 1 at 5,5 clicks 2 mods 0 t 1900", "release 1 at 5,5 mods 0 t 1900"}));
  // The next test starts with the default again.
  PavokTestEnd();
  ASSERT_EQ(PavokTestBegin(), PAVOK_TEST_OK);
  EXPECT_EQ(PavokClickInterval(), PAVOK_CLICK_INTERVAL);
}

// Elapse steps end a wait with a timeout as clock steps do.
int WaitsASecond() {
  PavokConsoleStart();
  for (int i = 0; i < 2; ++i) {
    PavokEvent ev;
    seen.push_back("waited " + std::to_string(PavokNextEvent(&ev, 1000)));
  }
  PavokConsoleEnd();
  return 0;
}

TEST_F(KitEvents, ElapseStepsEndWaitsThatReachTheirEnd) {
  PavokTestElapse(999);
  PavokTestElapse(1);  // reaches the first wait's end
  PavokTestElapse(1000);
  int status = -1;
  ASSERT_EQ(PavokTestRun(&WaitsASecond, &status), PAVOK_TEST_RETURNED);
  EXPECT_EQ(seen, (std::vector<std::string>{"waited 0", "waited 0"}));
  EXPECT_EQ(PavokTestStepsLeft(), 0);
}

// A key's time is when it was read, not when the program took it: this program
// polls for keys only, and takes its events once it has the x, after time passed.
int TakesEventsLate() {
  PavokConsoleStart();
  PavokWaitInput(0);  // from now on it takes events
  char key[2];
  for (int got; (got = PavokPollKey(key)) == 0 || key[0] != 'x';)
    if (got == 1) seen.push_back(std::string("polled ") + key[0]);
  PavokEvent ev;
  // Up to the end input, the kit's Esc.
  while (PavokNextEvent(&ev, 0) == 1 && ev.type != PAVOK_EVENT_KEY) seen.push_back(Describe(ev));
  PavokConsoleEnd();
  return 0;
}

TEST_F(KitEvents, EventTimesAreWhenTheInputWasRead) {
  PavokTestClick(5, 5, PAVOK_BUTTON_LEFT);
  PavokTestKeys("a");
  PavokTestElapse(300);
  PavokTestKeys("x");
  int status = -1;
  ASSERT_EQ(PavokTestRun(&TakesEventsLate, &status), PAVOK_TEST_RETURNED);
  // The keys went to PavokPollKey; the click, read at 0, was taken at 300.
  EXPECT_EQ(seen, (std::vector<std::string>{"polled a", "press 1 at 5,5 clicks 1 mods 0 t 0",
                                            "release 1 at 5,5 mods 0 t 0"}));
}

TEST_F(KitEvents, KeysCarryTheirTimes) {
  PavokTestKeys("a");
  PavokTestElapse(40);
  PavokTestKey(PAVOK_SCAN_F5, 0);
  ASSERT_NO_FATAL_FAILURE(RunEvents());
  EXPECT_EQ(seen, (std::vector<std::string>{"key a mods 0 t 0", "key 0,63 mods 0 t 40"}));
}

// Each extended key without modifiers, as xterm sends it, reaches the program as
// its scan code.
TEST_F(KitEvents, EachExtendedKeyArrivesAsItsScanCode) {
  const int scans[] = {PAVOK_SCAN_UP,  PAVOK_SCAN_DOWN, PAVOK_SCAN_RIGHT, PAVOK_SCAN_LEFT, PAVOK_SCAN_HOME,
                       PAVOK_SCAN_END, PAVOK_SCAN_PGUP, PAVOK_SCAN_PGDN,  PAVOK_SCAN_INS,  PAVOK_SCAN_DEL,
                       PAVOK_SCAN_F1,  PAVOK_SCAN_F2,   PAVOK_SCAN_F3,    PAVOK_SCAN_F4,   PAVOK_SCAN_F5,
                       PAVOK_SCAN_F6,  PAVOK_SCAN_F7,   PAVOK_SCAN_F8,    PAVOK_SCAN_F9,   PAVOK_SCAN_F10,
                       PAVOK_SCAN_F11, PAVOK_SCAN_F12};
  std::vector<std::string> expected;
  for (int scan : scans) {
    ASSERT_EQ(PavokTestKey(scan, 0), PAVOK_TEST_OK) << scan;
    expected.push_back("key 0," + std::to_string(static_cast<unsigned char>(scan)) + " mods 0 t 0");
  }
  ASSERT_NO_FATAL_FAILURE(RunEvents());
  EXPECT_EQ(seen, expected);
}

// Keys with modifiers as xterm sends them reach the program as the PC's codes, with
// the modifiers held.
TEST_F(KitEvents, KeysWithModifiersArriveAsThePcsCodes) {
  struct Case {
    int scan, modifiers;
    int code;  // the PC's
  };
  const Case cases[] = {
      {PAVOK_SCAN_RIGHT, PAVOK_MOD_CTRL, PAVOK_SCAN_CTRL_RIGHT},
      {PAVOK_SCAN_F5, PAVOK_MOD_SHIFT, PAVOK_SCAN_SHIFT_F5},
      {PAVOK_SCAN_F12, PAVOK_MOD_CTRL, PAVOK_SCAN_CTRL_F12},
      {PAVOK_SCAN_UP, PAVOK_MOD_ALT, PAVOK_SCAN_ALT_UP},
      {PAVOK_SCAN_F11, PAVOK_MOD_SHIFT, PAVOK_SCAN_SHIFT_F11},
      // The PC's number of F11 instead of its char constant.
      {static_cast<unsigned char>(PAVOK_SCAN_F11), PAVOK_MOD_SHIFT, PAVOK_SCAN_SHIFT_F11},
      {PAVOK_SCAN_F12, 0, PAVOK_SCAN_F12},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    ASSERT_EQ(PavokTestKey(c.scan, c.modifiers), PAVOK_TEST_OK) << c.scan;
    expected.push_back("key 0," + std::to_string(static_cast<unsigned char>(c.code)) + " mods " +
                       std::to_string(c.modifiers) + " t 0");
  }
  PavokTestKeys("\x1bx");
  expected.push_back("key 0," + std::to_string(PAVOK_SCAN_ALT_X) + " mods " + std::to_string(PAVOK_MOD_ALT) + " t 0");
  ASSERT_NO_FATAL_FAILURE(RunEvents());
  EXPECT_EQ(seen, expected);
}

TEST_F(KitEvents, BadStepsAreRefused) {
  struct Case {
    const char* name;
    std::function<int()> call;
  };
  const Case cases[] = {
      {"modifiers beyond Shift, Alt, Ctrl", [] { return PavokTestModifiers(8); }},
      {"negative modifiers", [] { return PavokTestModifiers(-1); }},
      {"a key with no xterm sequence", [] { return PavokTestKey(PAVOK_SCAN_ALT_X, 0); }},
      {"a scan code that is none", [] { return PavokTestKey(INT_MAX, 0); }},
      {"the Up key's code plus 256", [] { return PavokTestKey(PAVOK_SCAN_UP + 256, 0); }},
      {"a key with other modifiers", [] { return PavokTestKey(PAVOK_SCAN_RIGHT, 8); }},
      {"no time", [] { return PavokTestElapse(0); }},
      {"negative time", [] { return PavokTestElapse(-5); }},
      {"more than a day", [] { return PavokTestElapse(86400001); }},
      {"no notches", [] { return PavokTestHWheel(1, 1, 0); }},
      {"too many notches", [] { return PavokTestHWheel(1, 1, -10001); }},
      {"the horizontal wheel off the screen", [] { return PavokTestHWheel(0, 1, 1); }},
      {"two buttons at once", [] { return PavokTestClick(1, 1, PAVOK_BUTTON_FOURTH | PAVOK_BUTTON_FIFTH); }},
      {"a button beyond the fifth", [] { return PavokTestPress(1, 1, 32); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), PAVOK_TEST_ERROR) << c.name;
  EXPECT_EQ(PavokTestStepsLeft(), 0);
  EXPECT_EQ(PavokTestElapse(86400000), PAVOK_TEST_OK);
  EXPECT_EQ(PavokTestModifiers(PAVOK_MOD_SHIFT | PAVOK_MOD_ALT | PAVOK_MOD_CTRL), PAVOK_TEST_OK);
  // Without a test begun, nothing is queued.
  PavokTestEnd();
  EXPECT_EQ(PavokTestElapse(1), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestModifiers(0), PAVOK_TEST_ERROR);
  EXPECT_EQ(PavokTestKey(PAVOK_SCAN_F1, 0), PAVOK_TEST_ERROR);
}

}  // namespace

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/runtime/clock.h"

namespace pavok {
namespace {

// Checks the rounded date and time texts against chosen wall times, then the texts' shape without
// the fake, and the tick arithmetic on plain nanosecond counts. ClockTest cases set `fake` first
// and then ask for the texts, which reach it through FakeNow, installed for the length of each
// test.
LocalTime fake;
LocalTime FakeNow() { return fake; }

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTimeSource(&FakeNow); }
  // Takes the fake out again, since the source outlives the fixture and SystemClockTest reads the
  // texts without setting one.
  void TearDown() override { SetTimeSource(nullptr); }
};

struct RoundingCase {
  const char* name;
  LocalTime at;
  const char* date;
  const char* time;
};

const RoundingCase kRounding[] = {
    {"exact second", {1989, 3, 24, 12, 34, 56, 0}, "03-24-1989", "12:34:56"},
    {"49 hundredths round down", {1989, 3, 24, 12, 34, 56, 49}, "03-24-1989", "12:34:56"},
    {"50 hundredths round up", {1989, 3, 24, 12, 34, 56, 50}, "03-24-1989", "12:34:57"},
    {"carry into minutes", {1989, 3, 24, 12, 34, 59, 50}, "03-24-1989", "12:35:00"},
    {"carry into hours", {1989, 3, 24, 12, 59, 59, 99}, "03-24-1989", "13:00:00"},
    {"carry past midnight", {1989, 3, 24, 23, 59, 59, 60}, "03-25-1989", "00:00:00"},
    {"carry into the next month", {1989, 2, 28, 23, 59, 59, 50}, "03-01-1989", "00:00:00"},
    {"leap day", {1988, 2, 28, 23, 59, 59, 50}, "02-29-1988", "00:00:00"},
    {"carry into the next year", {1989, 12, 31, 23, 59, 59, 75}, "01-01-1990", "00:00:00"},
    {"midnight", {2026, 12, 22, 0, 0, 0, 0}, "12-22-2026", "00:00:00"},
};

TEST_F(ClockTest, RoundsToTheNearestSecondWithCarry) {
  for (const auto& c : kRounding) {
    SCOPED_TRACE(c.name);
    fake = c.at;
    EXPECT_EQ(DateText(), c.date);
    EXPECT_EQ(TimeText(), c.time);
  }
}

TEST_F(ClockTest, NeverShowsSixtySeconds) {
  for (int hundredths = 0; hundredths < 100; ++hundredths) {
    fake = {1989, 3, 24, 10, 20, 59, hundredths};
    std::string t = TimeText();
    // Stops the test before substr and stoi, which throw on a text too short to hold seconds.
    ASSERT_EQ(t.size(), 8u);
    EXPECT_LT(std::stoi(t.substr(6)), 60) << t;
  }
}

TEST(SystemClockTest, TextsHaveTheirShape) {
  std::string date = DateText();
  std::string time = TimeText();
  ASSERT_EQ(date.size(), 10u);
  EXPECT_EQ(date[2], '-');
  EXPECT_EQ(date[5], '-');
  ASSERT_EQ(time.size(), 8u);
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
}

// The shown second changes where the texts' rounding makes it change: at every
// half second of the system clock.
TEST(SystemClockTest, TicksFallAtTheHalfSecond) {
  constexpr std::int64_t s = 1000000000;
  struct Case {
    std::int64_t at;
    std::int64_t shown, to_next;
  };
  // At 100.99 s the second shown is already 101 and next changes at 101.5, 0.51 s away; on the
  // half second itself a whole second remains, not 0.
  const Case cases[] = {
      {100 * s, 100, s / 2},
      {100 * s + s / 2 - 1, 100, 1},
      {100 * s + s / 2, 101, s},
      {100 * s + 990000000, 101, 510000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownSecond(c.at), c.shown) << c.at;
    EXPECT_EQ(NsToNextTick(c.at), c.to_next) << c.at;
  }
}

}  // namespace
}  // namespace pavok

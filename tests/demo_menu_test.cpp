// SPDX-License-Identifier: MIT
// The menu screen as built, its clock line, and the library calls around it.
#include <gtest/gtest.h>

#include "demo/pavokdem.h"
#include "demo_screen_test.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/console_calls.h"

namespace {

using demo_test::Idle;
using demo_test::kMenuScreen;
using demo_test::ScreenRows;
using demo_test::Script;
using demo_test::StillMouse;
using pavok::testing::Capture;
using pavok::testing::ClockAt;
using pavok::testing::Keys;
using pavok::testing::Options;
using pavok::testing::RowOf;
using pavok::testing::RunScript;

TEST(Menu, IsBuiltWholeWithThePlaceholdersAndNoHighlight) {
  const auto run = RunScript({Keys("x"), Capture("built")}, &RunDemo);
  const auto& built = run.captures.at("built");

  EXPECT_TRUE(demo_test::ScreenIs(built, kMenuScreen));
  EXPECT_TRUE(demo_test::AttributesAre(built, {}));
}

TEST(Menu, ClockLineIsRepaintedWhenTheTimeChanges) {
  Options options;
  options.start_time = {1989, 3, 24, 12, 0, 0, 0};
  const auto run = RunScript(Script({{Keys("x")},
                                     Idle(3),
                                     {Capture("first"), ClockAt({1999, 12, 31, 23, 59, 58, 0})},
                                     Idle(3),
                                     {Capture("later")}}),
                             &RunDemo, options);

  // The date covers the placeholder and the two blanks after it; the heading stays.
  EXPECT_EQ(RowOf(run.captures.at("first"), 2), pavok::demo_texts::ClockRow("03-24-1989", "12:00:00"));
  EXPECT_EQ(RowOf(run.captures.at("later"), 2), pavok::demo_texts::ClockRow("12-31-1999", "23:59:58"));
  EXPECT_TRUE(demo_test::MenuBodyShown(run.captures.at("later")));
}

// A clock that passes midnight (by the rounding) after a given number of reads.
namespace midnight {
int reads = 0;
int reads_before = 0;
pavok::LocalTime Now() {
  return reads++ < reads_before ? pavok::LocalTime{1999, 12, 31, 23, 59, 59, 49}
                                : pavok::LocalTime{1999, 12, 31, 23, 59, 59, 50};
}
}  // namespace midnight

// Whichever read midnight falls after, the date and the time painted belong together.
TEST(Menu, ClockLineNeverPairsOneDaysDateWithTheNextDaysTime) {
  for (int reads_before = 0; reads_before <= 3; ++reads_before) {
    SCOPED_TRACE("midnight after read " + std::to_string(reads_before));
    pavok::ResetConsole();
    pavokdem::ForgetShownClock();
    midnight::reads = 0;
    midnight::reads_before = reads_before;
    pavok::SetTimeSource(&midnight::Now);
    pavokdem::RepaintClock(false);
    pavok::SetTimeSource(nullptr);
    const std::string row = pavok::ScreenMemory().RowText(2);
    const std::string shown = row.substr(1, 10) + " " + row.substr(71, 8);
    EXPECT_TRUE(shown == "12-31-1999 23:59:59" || shown == "01-01-2000 00:00:00") << shown;
  }
}

TEST(Menu, MouseCursorIsOnWhileTheLoopWaits) {
  const auto run = RunScript(Script({{Keys("x")}, Idle(3), {Capture("waiting")}}), &RunDemo);
  EXPECT_TRUE(run.captures.at("waiting").mouse.visible);
}

TEST(Menu, LibraryCallsOfTheMenuCycleComeInOrder) {
  StillMouse mouse;
  Options options;
  options.driver = &mouse;
  // Start-up takes the first Esc as its key, the menu's first pass the second.
  const auto run = RunScript({}, &RunDemo, options);

  ASSERT_TRUE(run.ended);
  // 0 PavokInt; 7, 8 PavokWin (PavokSet(0) finds the cursor off already); 1 cursor
  // on; 3 PavokKey; 2 and 1 around the clock painting; 2 cursor off for the input.
  EXPECT_EQ(mouse.functions, (std::vector<std::int16_t>{0, 7, 8, 1, 3, 2, 1, 2}));
}

TEST(Menu, EscEndsTheProgramOnAClearScreen) {
  const auto run = RunScript(Script({{Keys("x"), Keys("\t")}, Idle(2), {Keys("\x1b"), Capture("never")}}), &RunDemo);

  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.exhausted_polls, 0) << "the program did not end on the Esc of the script";
  EXPECT_EQ(run.captures.count("never"), 0u);
  ScreenRows blank;
  blank.fill(std::string(80, ' '));
  EXPECT_TRUE(demo_test::ScreenIs(run.final, blank));
  // Cleared in the normal colours, whatever was highlighted.
  EXPECT_TRUE(demo_test::AttributesAre(run.final, {}));
}

}  // namespace

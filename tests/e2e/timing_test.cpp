// SPDX-License-Identifier: MIT
// Nothing waits for the clock: on pavokdem's menu a tap opens its page at once, with
// its clock, a lone motion report is drawn at once, and a press whose release never
// comes does not deafen the program; at any moment relative to the clock's tick.
//
// "At once" is checked without a stopwatch: the input is sent just after the clock
// showed a new second, and what it does must be on the screen while that second
// still shows. A poll that waited for the next tick would show the next second.
#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

constexpr std::string_view kPage5 = demo_texts::PageTitle(5);

class Timing : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(LaunchToMenu(t_)); }

  std::string ShownTime() const { return t_.Text(2, 72, 8); }

  // Waits for the clock to show a new second, then `after_ms` more; the second shown.
  std::string AfterTick(int after_ms) {
    const std::string before = ShownTime();
    EXPECT_TRUE(t_.WaitFor([&] { return ShownTime() != before && IsTime(ShownTime()); }, kWait)) << t_.Dump();
    std::string tick = ShownTime();
    if (after_ms > 0) t_.PumpFor(Duration(after_ms));
    return tick;
  }

  PtyTerminal t_;
};

TEST_P(Timing, ATapOpensItsPageAtOnceWithItsClock) {
  const std::string second = AfterTick(GetParam());
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrClick(35, 12)));
  ASSERT_TRUE(t_.WaitFor([&] { return PageReady(t_, kPage5); }, kWait)) << t_.Dump();
  EXPECT_EQ(ShownTime(), second) << "the page or its clock waited for the next tick";
}

TEST_P(Timing, AReleaseThatComesLaterOpensThePageAsItComes) {
  const std::string second = AfterTick(GetParam());
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrPress(35, 12)));
  t_.PumpFor(Duration(150));
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrRelease(35, 12)));
  ASSERT_TRUE(t_.WaitFor([&] { return PageReady(t_, kPage5); }, kWait)) << t_.Dump();
  EXPECT_EQ(ShownTime(), second);
}

TEST_P(Timing, ALoneMotionReportIsDrawnAtOnce) {
  const std::string second = AfterTick(GetParam());
  ASSERT_FALSE(Inverted(t_.Cell(17, 60)));
  ASSERT_TRUE(t_.Send(PtyTerminal::SgrMotion(60, 17)));
  ASSERT_TRUE(t_.WaitFor([&] { return Inverted(t_.Cell(17, 60)); }, kWait)) << "the pointer was never drawn";
  EXPECT_EQ(ShownTime(), second) << "the pointer waited for the next tick";
}

// Just after the tick, and at two later moments within the second.
INSTANTIATE_TEST_SUITE_P(Moments, Timing, ::testing::Values(20, 300, 550),
                         [](const auto& param_info) { return "ms" + std::to_string(param_info.param); });

// A terminal may keep a release for itself (QTerminal opens its own menu on a right
// press). The program waits in PavokKey for it; what the user does next ends that
// wait as a release at the press's cell, here column 28 between the boxes.
struct LostReleaseCase {
  const char* name;
  std::string next;       // what the user does next
  std::string_view page;  // the page that then opens; empty for none
  bool ends = false;      // Esc: the program ends
};
void PrintTo(const LostReleaseCase& c, std::ostream* os) { *os << c.name; }

class LostRelease : public ::testing::TestWithParam<LostReleaseCase> {};

TEST_P(LostRelease, WhatComesNextEndsTheWait) {
  const LostReleaseCase& c = GetParam();
  PtyTerminal t;
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu(t));
  ASSERT_TRUE(t.Send(PtyTerminal::SgrPress(28, 12, 2)));
  t.PumpFor(Duration(200));
  ASSERT_TRUE(t.Send(c.next));
  if (c.ends) {
    auto status = t.WaitExit(kWait);
    ASSERT_TRUE(status) << "Esc did nothing:\n" << t.Dump();
    EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
    return;
  }
  // The right click acts (between the boxes: the message), and so does the rest.
  const auto acted = [&] {
    return c.page.empty() ? t.RowContains(demo_texts::kMessageRow, demo_texts::kBadClick) : PageShows(t, c.page);
  };
  EXPECT_TRUE(t.WaitFor(acted, kWait)) << "the program stayed deaf:\n" << t.Dump();
}

INSTANTIATE_TEST_SUITE_P(Next, LostRelease,
                         ::testing::Values(LostReleaseCase{"Tab", "\t", {}},
                                           LostReleaseCase{"MotionWithNoButton", PtyTerminal::SgrMotion(40, 12), {}},
                                           LostReleaseCase{"ClickOfTheOtherButton", PtyTerminal::SgrClick(35, 12),
                                                           kPage5},
                                           LostReleaseCase{"Esc", "\x1b", {}, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace pavok::e2e

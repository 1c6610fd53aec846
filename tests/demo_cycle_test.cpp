// SPDX-License-Identifier: MIT
// Menu, selection loop and help page take turns without nesting: however many
// pages are visited, the library is called from the same stack depth.
#include <gtest/gtest.h>

#include "demo/pavokdem.h"
#include "demo_screen_test.h"
#include "platform/console/cp437.h"
#include "platform/runtime/console_calls.h"

namespace {

using pavok::testing::Keys;
using pavok::testing::Options;
using pavok::testing::RunScript;
using pavok::testing::Step;

struct DepthProbe {
  int page_visits = 0;
  bool on_page = false;
  const void* first_page_frame = nullptr;
  const void* last_page_frame = nullptr;
  const void* first_menu_frame = nullptr;
  const void* last_menu_frame = nullptr;
};

TEST(MenuCycle, AThousandPageVisitsLeaveTheStackAsItWas) {
  demo_test::StillMouse mouse;
  DepthProbe probe;
  // The frame of the driver call stands for the depth of the routine polling the
  // mouse: PavokKey called from a page's wait or from the selection loop.
  mouse.on_call = [&probe](std::int16_t function) {
    if (function != 3) return;
    const void* frame = __builtin_frame_address(0);
    const bool page = pavok::Utf8FromCp437(pavok::ScreenMemory().RowText(23)) == pavok::demo_texts::kPageReturnLine;
    if (page) {
      if (!probe.on_page) ++probe.page_visits;
      if (!probe.first_page_frame) probe.first_page_frame = frame;
      probe.last_page_frame = frame;
    } else {
      if (!probe.first_menu_frame) probe.first_menu_frame = frame;
      probe.last_menu_frame = frame;
    }
    probe.on_page = page;
  };
  Options options;
  options.driver = &mouse;

  constexpr int kVisits = 1000;
  std::vector<Step> steps = {Keys("x")};
  for (int i = 0; i < kVisits; ++i) {
    // Pages 1 to 8 in turn (page 9 would print): n Tabs and Enter, then any key.
    steps.push_back(Keys(std::string(static_cast<std::size_t>(i % 8 + 1), '\t') + "\r"));
    steps.push_back(Keys("z"));
  }
  const auto run = RunScript(steps, &RunDemo, options);

  ASSERT_TRUE(run.ended);
  EXPECT_EQ(probe.page_visits, kVisits);
  ASSERT_NE(probe.first_page_frame, nullptr);
  ASSERT_NE(probe.first_menu_frame, nullptr);
  EXPECT_EQ(probe.first_page_frame, probe.last_page_frame) << "page visits nest";
  EXPECT_EQ(probe.first_menu_frame, probe.last_menu_frame) << "menu builds nest";
}

}  // namespace

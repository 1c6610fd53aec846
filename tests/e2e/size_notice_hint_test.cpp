// SPDX-License-Identifier: MIT
// The size notice's way to a larger terminal, as the real pavokdem shows it on a
// terminal one row short: xterm's resize where nothing stands between, the
// multiplexer's own command inside tmux or screen, where resize only changes the size
// the pseudo-terminal claims.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "e2e/demo_screens.h"
#include "e2e/pty_terminal.h"
#include "support/scratch_folder.h"

namespace pavok::e2e {
namespace {

constexpr Duration kWait(5000);

struct HintCase {
  const char* name;
  std::optional<std::string> tmux;  // TMUX, nullopt: unset
  std::optional<std::string> sty;   // STY, nullopt: unset
  std::optional<std::string> pane;  // TMUX_PANE, nullopt: unset
  bool resize_on_path;
  const char* hint;  // the notice's second row
};

void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

const HintCase kHints[] = {
    {"plain_with_resize", std::nullopt, std::nullopt, std::nullopt, true,
     "Make the window larger, or run: resize -s 25 80"},
    {"plain_without_resize", std::nullopt, std::nullopt, std::nullopt, false, "Make the window larger."},
    {"tmux", "/tmp/tmux-1000/default,4242,0", std::nullopt, "%7", true,
     "Make the window larger, or run: tmux resize-pane -t %7 -y 25"},
    {"tmux_without_resize_or_pane", "/tmp/tmux-1000/default,4242,0", std::nullopt, std::nullopt, false,
     "Make the window larger, or run: tmux resize-pane -y 25"},
    {"screen", std::nullopt, "4242.pts-0.host", std::nullopt, true,
     "Make the window larger, or run: screen -X resize -v +1"},
    {"tmux_and_screen", "/tmp/tmux-1000/default,4242,0", "4242.pts-0.host", "%7", true, "Make the window larger."},
    {"empty_tmux_is_no_tmux", "", std::nullopt, std::nullopt, true, "Make the window larger, or run: resize -s 25 80"},
};

class SizeNoticeHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(SizeNoticeHint, NamesWhatWorksWhereItRuns) {
  const HintCase& c = GetParam();
  pavok::testing::ScratchFolder bin("pavok-hint");
  if (c.resize_on_path) {
    const std::string resize = bin.Path("resize").string();
    std::ofstream(resize) << "#!/bin/sh\n";
    ASSERT_EQ(::chmod(resize.c_str(), 0755), 0);
  }
  StartOptions options = DemoOptions();
  options.rows = 24;
  options.env.emplace_back("PATH", bin.Path().string());
  options.env.emplace_back("TMUX", c.tmux);
  options.env.emplace_back("STY", c.sty);
  options.env.emplace_back("TMUX_PANE", c.pane);
  PtyTerminal t;
  std::string error;
  ASSERT_TRUE(t.Start(options, &error)) << error;
  ASSERT_TRUE(t.WaitFor([&] { return t.RowContains(1, "this one is 80x24"); }, kWait)) << t.Dump();
  EXPECT_EQ(TrimRight(t.Row(2)), c.hint) << t.Dump();
  ASSERT_TRUE(t.Send("\x1b"));  // pavokdem ends at Esc on the notice
  const auto status = t.WaitExit(kWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, ExitedWith(0)) << status->Describe();
}

INSTANTIATE_TEST_SUITE_P(Environments, SizeNoticeHint, ::testing::ValuesIn(kHints),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace pavok::e2e

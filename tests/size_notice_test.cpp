// SPDX-License-Identifier: MIT
// The size notice's lines: the way to a larger terminal that works where the
// program runs, only for what is short, wrapped to the terminal's width.
#include "platform/runtime/size_notice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pavok {
namespace {

struct NoticeCase {
  const char* name;
  int cols;
  int rows;
  ScreenSize mode;
  SizeTool tool;
  bool esc_ends;
  std::vector<std::string> lines;
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

const NoticeCase kNotices[] = {
    {"xterm_resize",
     80,
     24,
     {25, 80},
     {SizeTool::kXtermResize, ""},
     true,
     {"Pavok needs a terminal of at least 80x25; this one is 80x24.", "Make the window larger, or run: resize -s 25 80",
      "Esc ends the program."}},
    {"no_tool",
     80,
     24,
     {25, 80},
     {SizeTool::kNone, ""},
     false,
     {"Pavok needs a terminal of at least 80x25; this one is 80x24.", "Make the window larger."}},
    // tmux: the pane's missing size only, absolute; the mode's, not 80x25.
    {"tmux_rows",
     80,
     23,
     {25, 80},
     {SizeTool::kTmux, ""},
     false,
     {"Pavok needs a terminal of at least 80x25; this one is 80x23.",
      "Make the window larger, or run: tmux resize-pane -y 25"}},
    // Named, the pane is the program's wherever the command runs.
    {"tmux_pane",
     80,
     24,
     {25, 80},
     {SizeTool::kTmux, "%12"},
     false,
     {"Pavok needs a terminal of at least 80x25; this one is 80x24.",
      "Make the window larger, or run: tmux resize-pane -t %12 -y 25"}},
    {"tmux_cols",
     59,
     30,
     {25, 80},
     {SizeTool::kTmux, ""},
     false,
     {"Pavok needs a terminal of at least 80x25; this one is", "59x30.",
      "Make the window larger, or run: tmux resize-pane -x 80"}},
    {"tmux_rows_in_mode_80x50",
     80,
     40,
     {50, 80},
     {SizeTool::kTmux, ""},
     false,
     {"Pavok needs a terminal of at least 80x50; this one is 80x40.",
      "Make the window larger, or run: tmux resize-pane -y 50"}},
    {"tmux_both",
     79,
     24,
     {25, 80},
     {SizeTool::kTmux, ""},
     false,
     {"Pavok needs a terminal of at least 80x25; this one is 79x24.",
      "Make the window larger, or run: tmux resize-pane -x 80 -y 25"}},
    // screen: what to add, as its absolute height counts a region's caption.
    {"screen_rows",
     80,
     22,
     {25, 80},
     {SizeTool::kScreen, ""},
     false,
     {"Pavok needs a terminal of at least 80x25; this one is 80x22.",
      "Make the window larger, or run: screen -X resize -v +3"}},
    {"screen_cols",
     76,
     25,
     {25, 80},
     {SizeTool::kScreen, ""},
     false,
     {"Pavok needs a terminal of at least 80x25; this one is 76x25.",
      "Make the window larger, or run: screen -X resize -h +4"}},
    {"screen_both",
     100,
     24,
     {25, 120},
     {SizeTool::kScreen, ""},
     false,
     {"Pavok needs a terminal of at least 120x25; this one is 100x24.",
      "Make the window larger, or run: screen -X eval 'resize -v +1' 'resize -h +20'"}},
    // A narrow terminal: every line within its width, a word longer than it cut, no
    // more lines than its rows.
    {"narrow",
     10,
     11,
     {25, 80},
     {SizeTool::kTmux, ""},
     true,
     {"Pavok", "needs a", "terminal", "of at", "least", "80x25;", "this one", "is 10x11.", "Make the", "window",
      "larger, or"}},
    {"narrow_cut",
     10,
     30,
     {25, 80},
     {SizeTool::kTmux, ""},
     false,
     {"Pavok", "needs a", "terminal", "of at", "least", "80x25;", "this one", "is 10x30.", "Make the", "window",
      "larger, or", "run: tmux", "resize-pan", "e -x 80"}},
};

class SizeNoticeLines : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(SizeNoticeLines, AreTheCasesOwn) {
  const NoticeCase& c = GetParam();
  EXPECT_EQ(SizeNotice(c.cols, c.rows, c.mode, c.tool, c.esc_ends), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeNoticeLines, ::testing::ValuesIn(kNotices),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Inside a multiplexer resize is never named, also where it is installed; inside
// both neither multiplexer is, as which one is inside the other is not known. An
// empty variable is an unset one; a pane is named only as tmux names panes.
TEST(SizeTool, FromTheEnvironment) {
  struct Case {
    const char* tmux;
    const char* sty;
    const char* pane;
    bool resize;
    SizeTool::Kind kind;
    const char* want_pane;
  };
  const char* kTmux = "/tmp/tmux-1000/default,4242,0";
  const char* kSty = "4242.pts-0.host";
  const Case cases[] = {
      {"", "", "", false, SizeTool::kNone, ""},
      {"", "", "", true, SizeTool::kXtermResize, ""},
      {"", "", "%3", true, SizeTool::kXtermResize, ""},
      {kTmux, "", "%3", true, SizeTool::kTmux, "%3"},
      {kTmux, "", "", false, SizeTool::kTmux, ""},
      {kTmux, "", "%", true, SizeTool::kTmux, ""},
      {kTmux, "", "%3\x1b[2J", true, SizeTool::kTmux, ""},
      {kTmux, "", "3", true, SizeTool::kTmux, ""},
      {"", kSty, "", true, SizeTool::kScreen, ""},
      {"", kSty, "", false, SizeTool::kScreen, ""},
      {kTmux, kSty, "%3", true, SizeTool::kNone, ""},
      {kTmux, kSty, "", false, SizeTool::kNone, ""},
  };
  for (const Case& c : cases) {
    const SizeTool tool = ChooseSizeTool(c.tmux, c.sty, c.pane, c.resize);
    EXPECT_EQ(tool.kind, c.kind) << "TMUX '" << c.tmux << "' STY '" << c.sty << "' resize " << c.resize;
    EXPECT_EQ(tool.tmux_pane, c.want_pane) << "TMUX '" << c.tmux << "' TMUX_PANE '" << c.pane << "'";
  }
}

}  // namespace
}  // namespace pavok

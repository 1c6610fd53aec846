// SPDX-License-Identifier: MIT
// What a terminal smaller than the text mode (80x25 unless the program set
// another) shows instead of the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/video_memory.h"

namespace pavok {

// What can make the terminal larger from inside it, which the notice names.
struct SizeTool {
  enum Kind {
    kNone,
    kXtermResize,  // xterm's `resize`, on the PATH
    kTmux,         // inside tmux: its pane can take rows and columns of its window
    kScreen,       // inside GNU screen: its region can take them from the others
  };
  Kind kind = kNone;
  std::string tmux_pane;  // tmux's id of the program's pane, "" when not known
};

// The notice's lines for a terminal of `cols` x `rows`, each at most `cols` wide and
// no more than `rows` of them: what the mode needs, the size now, how to get there
// (the window made larger, or what `tool` runs for it), and, when `esc_ends`, that
// Esc ends the program.
std::vector<std::string> SizeNotice(int cols, int rows, ScreenSize mode, const SizeTool& tool, bool esc_ends);

// The tool from the values of TMUX, STY and TMUX_PANE (empty when unset) and
// whether `resize` is on the PATH. Inside tmux or screen, `resize` changes only the
// size the pseudo-terminal claims, not what the multiplexer shows, so theirs is
// named instead; inside both, which is the inner one is not known, and neither is.
SizeTool ChooseSizeTool(std::string_view tmux, std::string_view sty, std::string_view tmux_pane, bool resize_on_path);

// The tool for this process, from its environment and PATH.
SizeTool SizeToolHere();

}  // namespace pavok

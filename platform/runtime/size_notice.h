// SPDX-License-Identifier: MIT
// What a terminal smaller than the text mode (80x25 unless the program set
// another) shows instead of the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/console/video_memory.h"

namespace pavok {

// The notice's lines for a terminal of `cols` x `rows`, each at most `cols` wide and
// no more than `rows` of them: what the mode needs, the size now, how to get there
// (`resize -s 25 80` when xterm's resize is on the PATH), and, when `esc_ends`,
// that Esc ends the program.
std::vector<std::string> SizeNotice(int cols, int rows, ScreenSize mode, bool resize_tool, bool esc_ends);

// xterm's `resize` program is on the PATH.
bool HasResizeTool();

}  // namespace pavok

// SPDX-License-Identifier: MIT
// What a terminal smaller than 80x25 shows instead of the screen.
#pragma once

#include <string>
#include <vector>

namespace pavok {

// The notice's lines for a terminal of `cols` x `rows`, each at most `cols` wide and
// no more than `rows` of them: what is needed, the size now, how to get there
// (`resize -s 25 80` when xterm's resize is on the PATH), and, when `esc_ends`,
// that Esc ends the program.
std::vector<std::string> SizeNotice(int cols, int rows, bool resize_tool, bool esc_ends);

// xterm's `resize` program is on the PATH.
bool HasResizeTool();

}  // namespace pavok

// SPDX-License-Identifier: MIT
// The screens a workload program must show, and the check of a terminal against
// one: every cell's character and colours as a user sees them.
#pragma once

#include <string>

#include "e2e/pty_terminal.h"

extern "C" {
#include "peers/workload.h"
}

namespace pavok::bench {

struct WorkloadScreen {
  WorkScreen cells;
};

// After step `steps` of the workload (0: its first screen).
WorkloadScreen ExpectedScreen(int kind, int steps);

// The first cell that differs, as "row R col C: shown ..., wanted ..."; empty when
// the terminal shows the screen. A blank's foreground is not looked at, and a bold
// foreground of the first eight colours stands for its bright colour (termbox's
// way to show them).
std::string FirstDifference(const e2e::PtyTerminal& t, const WorkloadScreen& want);

}  // namespace pavok::bench

// SPDX-License-Identifier: MIT
// The applications' workloads (peers/workload.h) on Pavok, ncurses, S-Lang, termbox
// and the floor, each program in its own 80x25 terminal, over interleaved rounds:
// CPU and bytes per frame (per key in the typing workload), medians, beside the
// goals. Every program's screens are checked; one that draws wrong fails the run.
#pragma once

namespace pavok::bench {

// Measures and prints them. False when a program drew a screen wrong (or did not
// run): that is printed loudly, with the screen.
bool MeasureWorkloads(int rounds);

}  // namespace pavok::bench

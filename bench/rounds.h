// SPDX-License-Identifier: MIT
// One round of the side-by-side measurement: every program once, each in its own
// 80x25 terminal, in an order that rotates from round to round.
#pragma once

#include <chrono>
#include <vector>

#include "programs.h"

namespace pavok::bench {

// How long each part of a round lasts.
inline constexpr std::chrono::seconds kIdleWindow(10);
// Motion: a flood, and a mouse moved by hand.
struct MotionRate {
  int per_second;
  int reports;
};
inline constexpr MotionRate kFloodMotion{1000, 4000};
inline constexpr MotionRate kHandMotion{100, 400};

// Starts the programs one after another (pavokdem's key at its prompt timed), then
// measures all of them over one idle window, aligned to the clock so that every
// program sees the same clock changes; then, one at a time, motion reports, the end
// of the program and the read path's own latency on its terminal.
void RunRound(int round, const std::vector<Program>& programs, std::vector<ProgramFigures>& figures,
              std::vector<double>& read_path_ms);

}  // namespace pavok::bench

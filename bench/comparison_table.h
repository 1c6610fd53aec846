// SPDX-License-Identifier: MIT
// The side-by-side table: each figure's goal, pavokdem, every peer, the best peer
// and pavokdem's ratio to it.
#pragma once

#include <vector>

#include "programs.h"

namespace pavok::bench {

// `programs` and `figures` run in step, pavokdem first and the floor last. The read
// path's latency is taken off every clock lag.
void PrintComparison(const std::vector<Program>& programs, const std::vector<ProgramFigures>& figures,
                     double read_path_ms);

}  // namespace pavok::bench

// SPDX-License-Identifier: MIT
// The workloads' programs and their table: each program's medians, then Pavok's
// ratios to the best peer and to the floor beside the goals.
#pragma once

#include <array>
#include <vector>

extern "C" {
#include "peers/workload.h"
}

namespace pavok::bench {

struct WorkloadProgram {
  const char* name;
  const char* path;
};

// Pavok first, the floor last.
std::vector<WorkloadProgram> WorkloadPrograms();

// One run: CPU in microseconds and bytes, each per frame (per key when typing).
struct WorkloadSample {
  double cpu_us = 0;
  double bytes = 0;
};
// Per program, per workload, the runs.
using WorkloadFigures = std::vector<std::array<std::vector<WorkloadSample>, WORK_KINDS>>;

void PrintWorkloads(const std::vector<WorkloadProgram>& programs, const WorkloadFigures& figures);

}  // namespace pavok::bench

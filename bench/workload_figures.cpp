// SPDX-License-Identifier: MIT
#include "workload_figures.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "stats.h"
#include "workload_check.h"
#include "workload_table.h"

namespace pavok::bench {
namespace {

using e2e::Duration;
using e2e::PtyTerminal;

// Runs every workload on every program in each round and turns the growth in CPU time and bytes
// into a cost per step. A run checks the first screen, takes a baseline, drives the steps, checks
// the last screen and reads the counters again, which keeps start-up and exit out of the figures.
// A failed run leaves no sample, but the runs after it still go on.
constexpr Duration kScreenWait(30000);
constexpr Duration kKeyWait(5000);

// A workload's run of one program: from its first screen to its last.
std::optional<WorkloadSample> RunOnce(const WorkloadProgram& program, int kind) {
  PtyTerminal t;
  e2e::StartOptions options;
  options.argv = {program.path, kWorkNames[kind]};
  std::string error;
  auto fail = [&](const std::string& why) -> std::optional<WorkloadSample> {
    std::fprintf(stderr, "\n*** %s, %s: %s\n%s\n", program.name, kWorkNames[kind], why.c_str(), t.Dump().c_str());
    return std::nullopt;
  };
  if (!t.Start(options, &error)) return fail("did not start: " + error);
  const WorkloadScreen first = ExpectedScreen(kind, 0);
  if (!t.WaitFor([&] { return FirstDifference(t, first).empty(); }, kScreenWait))
    return fail("drew its first screen wrong: " + FirstDifference(t, first));
  // Output and work that trail the first screen fall before the baseline instead of being charged
  // to the steps.
  t.PumpFor(Duration(50));
  const auto before = t.Usage();
  const std::size_t bytes_before = t.BytesReceived();
  const int steps = kWorkSteps[kind];
  if (kind == WORK_TYPING) {
    // Each key waits for the echo of the one before, so the program cannot take several keys in
    // one read and draw them together, which would lower the cost per key.
    for (int k = 0; k < steps; ++k) {
      const char key = WorkKey(k);
      const WorkPlace place = WorkKeyPlace(k, key);
      t.Send(std::string(1, key));
      // Places count from 0 and terminal cells from 1, hence the added ones.
      if (!t.WaitFor([&] { return t.Cell(place.row + 1, place.col + 1).text == std::string(1, key); }, kKeyWait))
        return fail("did not echo key " + std::to_string(k));
    }
  } else {
    t.Send(std::string(1, WORK_START));
  }
  const WorkloadScreen last = ExpectedScreen(kind, steps);
  if (!t.WaitFor([&] { return FirstDifference(t, last).empty(); }, kScreenWait))
    return fail("drew its last screen wrong: " + FirstDifference(t, last));
  // Read while the program still waits for its end key: its exit must not count, and a process
  // that is gone has no usage to read.
  const auto after = t.Usage();
  const std::size_t bytes_after = t.BytesReceived();
  t.Send(std::string(1, WORK_END));
  if (!t.WaitExit(Duration(5000))) return fail("did not end on its end key");
  if (!before || !after) return fail("no figures from /proc");
  return WorkloadSample{1e6 * (after->cpu_seconds - before->cpu_seconds) / steps,
                        static_cast<double>(bytes_after - bytes_before) / steps};
}

}  // namespace

bool MeasureWorkloads(int rounds) {
  const std::vector<WorkloadProgram> programs = WorkloadPrograms();
  WorkloadFigures figures(programs.size());
  bool all_right = true;
  for (int round = 0; round < rounds; ++round) {
    std::fprintf(stderr, "workloads: round %d of %d\n", round + 1, rounds);
    for (int kind = 0; kind < WORK_KINDS; ++kind) {
      for (std::size_t k = 0; k < programs.size(); ++k) {
        // Shifts the starting program with round and kind: of five programs, round 1 and kind 2
        // begin at index 3. Samples are filed under i, so the table's order stays fixed.
        const std::size_t i = (k + static_cast<std::size_t>(round + kind)) % programs.size();
        if (auto sample = RunOnce(programs[i], kind)) {
          figures[i][kind].push_back(*sample);
        } else {
          all_right = false;
        }
      }
    }
  }
  PrintWorkloads(programs, figures);
  if (!all_right) std::printf("\n*** A workload program drew a wrong screen or did not run (above, on stderr).\n");
  return all_right;
}

}  // namespace pavok::bench

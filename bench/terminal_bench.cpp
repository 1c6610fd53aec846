// SPDX-License-Identifier: MIT
// The real pavokdem in a pseudo-terminal, measured as its users run it: first alone
// (start-up, the menu build, keys), then beside peers that draw the same menu screen
// and clock with other terminal libraries, over interleaved rounds (idle cost, clock
// lag, the key at the prompt, memory, motion). Prints each figure beside its goal;
// it never fails on a time.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "comparison_table.h"
#include "demo_figures.h"
#include "event_figures.h"
#include "programs.h"
#include "rounds.h"
#include "stats.h"

namespace {

constexpr int kRounds = 5;

}  // namespace

int main() {
  using namespace pavok::bench;
  const std::string screen_file = "/tmp/pavok_bench_screen." + std::to_string(getpid());
  if (!MeasureDemoAlone(screen_file)) return 1;
  if (!MeasureEventLoop()) return 1;

  std::vector<Program> programs = ComparedPrograms(screen_file);
  std::vector<ProgramFigures> figures(programs.size());
  std::vector<double> read_path_ms;
  for (int round = 0; round < kRounds; ++round) {
    std::fprintf(stderr, "side by side: round %d of %d\n", round + 1, kRounds);
    RunRound(round, programs, figures, read_path_ms);
  }
  std::remove(screen_file.c_str());
  PrintComparison(programs, figures, Median(read_path_ms).value_or(0));
  return 0;
}

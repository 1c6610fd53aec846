// SPDX-License-Identifier: MIT
// The real pavokdem in a pseudo-terminal, measured as its users run it: first alone
// (start-up, the menu build, keys), then beside peers that draw the same menu screen
// and clock with other terminal libraries, over interleaved rounds (idle cost, clock
// lag, the key at the prompt, memory, motion). Prints each figure beside its goal;
// it never fails on a time.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "comparison_table.h"
#include "demo_figures.h"
#include "event_figures.h"
#include "programs.h"
#include "rounds.h"
#include "stats.h"
#include "workload_figures.h"

namespace {

constexpr int kRounds = 5;

// PAVOK_BENCH_ROUNDS sets fewer or more rounds for a quick look.
int Rounds() {
  const char* text = std::getenv("PAVOK_BENCH_ROUNDS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : kRounds;
}

}  // namespace

// Arguments name the parts to run: alone, events, workloads, side (side by side); all
// of them without any. The side-by-side part needs the screen the first part saves.
int main(int argc, char** argv) {
  using namespace pavok::bench;
  auto wanted = [&](std::string_view part) {
    return argc < 2 || std::any_of(argv + 1, argv + argc, [&](const char* a) { return part == a; });
  };
  const int rounds = Rounds();
  const std::string screen_file = "/tmp/pavok_bench_screen." + std::to_string(getpid());
  if (!MeasureDemoAlone(screen_file, wanted("alone"))) return 1;
  if (wanted("events") && !MeasureEventLoop()) return 1;
  // A program that draws a workload wrong fails the run, after the other parts.
  const bool drawn_right = !wanted("workloads") || MeasureWorkloads(rounds);
  if (!wanted("side")) {
    std::remove(screen_file.c_str());
    return drawn_right ? 0 : 1;
  }

  std::vector<Program> programs = ComparedPrograms(screen_file);
  std::vector<ProgramFigures> figures(programs.size());
  std::vector<double> read_path_ms;
  for (int round = 0; round < rounds; ++round) {
    std::fprintf(stderr, "side by side: round %d of %d\n", round + 1, rounds);
    RunRound(round, programs, figures, read_path_ms);
  }
  std::remove(screen_file.c_str());
  PrintComparison(programs, figures, Median(read_path_ms).value_or(0));
  return drawn_right ? 0 : 1;
}

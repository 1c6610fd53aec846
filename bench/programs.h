// SPDX-License-Identifier: MIT
// The programs measured side by side: pavokdem on its menu, and peers that draw the
// same menu screen and clock with other terminal libraries.
#pragma once

#include <string>
#include <vector>

#include "e2e/pty_terminal.h"

namespace pavok::bench {

struct Program {
  std::string name;  // the table's column
  e2e::StartOptions options;
  // pavokdem starts at its start-up report and is taken to the menu by a key; a
  // peer shows the menu at once.
  bool demo = false;
  std::string quit = "\x1b";  // the key that ends it
};

// pavokdem first, then the peers, the floor last; the peers draw `screen_file`.
// PAVOK_BENCH_BEFORE names other builds of pavokdem (from before a change) to run
// after it, each as "before" or, given as NAME=PATH, as NAME; several are separated
// by ':'.
std::vector<Program> ComparedPrograms(const std::string& screen_file);

// Each program's figures over the rounds: one sample a run, lags one a clock change.
struct ProgramFigures {
  std::vector<double> idle_cpu_percent;
  std::vector<double> idle_wakeups_per_second;      // voluntary switches
  std::vector<double> idle_preemptions_per_second;  // involuntary switches
  std::vector<double> idle_bytes_per_second;
  std::vector<double> clock_lag_ms;  // read path not yet taken off
  std::vector<double> prompt_to_menu_ms;
  std::vector<double> prompt_to_menu_reads;
  std::vector<double> rss_mib;
  // Motion at the flood rate and at a hand's rate (kMotionRates).
  std::vector<double> motion_cpu_percent;
  std::vector<double> motion_bytes_per_report;
  std::vector<double> motion_wakeups_per_report;
  std::vector<double> motion_pointer_ms;  // from the last report to its pointer shown
  std::vector<double> hand_motion_cpu_percent;
  std::vector<double> hand_motion_bytes_per_report;
  std::vector<double> hand_motion_wakeups_per_report;
  std::vector<double> hand_motion_pointer_ms;
  int failed_runs = 0;
};

}  // namespace pavok::bench

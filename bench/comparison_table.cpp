// SPDX-License-Identifier: MIT
#include "comparison_table.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "rounds.h"
#include "stats.h"

namespace pavok::bench {
namespace {

using Value = std::optional<double>;

// One line of the table. `values` runs in step with the programs, so an index into one fits the
// other. `format` must take a single double; it prints the cells and also decides whether the best
// value is large enough to divide by.
struct Row {
  std::string figure;
  std::string goal;
  const char* format;
  std::vector<Value> values;  // pavokdem first
  // The most pavokdem may show, from the best peer's value and the floor's; nullopt
  // for a figure without a goal.
  std::function<Value(Value best, Value floor)> limit;
};

// A missing value stays missing, so a goal relative to an absent best or floor yields no limit and
// the row gets no verdict.
Value Times(double k, Value v) { return v ? Value(k * *v) : std::nullopt; }

// The "-" for a missing value is not a number: a caller that parses the text back has to test the
// value first.
std::string Text(Value v, const char* format) {
  if (!v) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, *v);
  return text;
}

// Keeps the order of `figures`, which is what lets the table pair a value with its program by
// index.
template <typename Get>
std::vector<Value> Each(const std::vector<ProgramFigures>& figures, Get get) {
  std::vector<Value> out;
  for (const ProgramFigures& f : figures) out.push_back(get(f));
  return out;
}

// The values are computed here, while the limits are stored as functions, because the best peer is
// known only once a row's values are compared. The lambdas that capture by reference are used up
// before the return; those kept in a row capture by value or nothing.
std::vector<Row> Rows(const std::vector<ProgramFigures>& figures, double read_path_ms) {
  auto median = [&](std::vector<double> ProgramFigures::*samples) {
    return Each(figures, [&](const ProgramFigures& f) { return Median(f.*samples); });
  };
  // The read path comes off each sample before the median or maximum is taken, so a lag can turn
  // negative when the read came sooner than that latency.
  auto lags = [&](const ProgramFigures& f) {
    std::vector<double> out;
    for (double lag : f.clock_lag_ms) out.push_back(lag - read_path_ms);
    return out;
  };
  // The inner lambda copies `limit`, as it lives on in the row after this call's argument is gone.
  auto at_most = [](double limit) { return [limit](Value, Value) { return Value(limit); }; };
  auto no_goal = [](Value, Value) { return Value(); };
  return {
      {"idle wakeups /s", "<= 1.1", "%.2f", median(&ProgramFigures::idle_wakeups_per_second), at_most(1.1)},
      {"idle preemptions /s", "", "%.2f", median(&ProgramFigures::idle_preemptions_per_second), no_goal},
      {"idle CPU, % of a core", "<= 1.2 x best", "%.4f", median(&ProgramFigures::idle_cpu_percent),
       [](Value best, Value) { return Times(1.2, best); }},
      {"idle bytes /s", "<= floor + 10 %", "%.2f", median(&ProgramFigures::idle_bytes_per_second),
       [](Value, Value floor) { return Times(1.1, floor); }},
      {"clock lag median, ms", "<= 2 ms", "%.3f",
       Each(figures, [&](const ProgramFigures& f) { return Median(lags(f)); }), at_most(2)},
      {"clock lag max, ms", "<= 5 ms", "%.3f", Each(figures, [&](const ProgramFigures& f) { return Max(lags(f)); }),
       at_most(5)},
      {"prompt -> full menu, ms", "<= 2 ms", "%.3f", median(&ProgramFigures::prompt_to_menu_ms), at_most(2)},
      {"prompt -> full menu, writes read", "", "%.0f", median(&ProgramFigures::prompt_to_menu_reads), no_goal},
      {"resident memory on the menu, MiB", "<= 2.0 MiB", "%.2f", median(&ProgramFigures::rss_mib), at_most(2.0)},
      {"1000 motion/s: CPU, % of a core", "<= 0.7 x best", "%.2f", median(&ProgramFigures::motion_cpu_percent),
       [](Value best, Value) { return Times(0.7, best); }},
      {"1000 motion/s: bytes per report", "<= 22", "%.2f", median(&ProgramFigures::motion_bytes_per_report),
       at_most(22)},
      {"1000 motion/s: wakeups per report", "", "%.3f", median(&ProgramFigures::motion_wakeups_per_report), no_goal},
      {"1000 motion/s: report to pointer, ms", "<= 8 ms", "%.2f", median(&ProgramFigures::motion_pointer_ms),
       at_most(8)},
      {"100 motion/s: CPU, % of a core", "<= best", "%.3f", median(&ProgramFigures::hand_motion_cpu_percent),
       [](Value best, Value) { return best; }},
      {"100 motion/s: bytes per report", "<= 22", "%.2f", median(&ProgramFigures::hand_motion_bytes_per_report),
       at_most(22)},
      {"100 motion/s: wakeups per report", "<= 1.05", "%.3f", median(&ProgramFigures::hand_motion_wakeups_per_report),
       at_most(1.05)},
      {"100 motion/s: report to pointer, ms", "<= 8 ms", "%.2f", median(&ProgramFigures::hand_motion_pointer_ms),
       at_most(8)},
  };
}

}  // namespace

// Needs at least one program, and as many figures as programs: the first value is taken as
// pavokdem's, the last as the floor's, and the rest are found by index.
void PrintComparison(const std::vector<Program>& programs, const std::vector<ProgramFigures>& figures,
                     double read_path_ms) {
  std::vector<Row> rows = Rows(figures, read_path_ms);
  // These are minimum widths: a longer name is printed whole and pushes the rest of its line to
  // the right.
  constexpr int kFigure = 34, kGoal = 16, kValue = 10;
  std::printf("\n%-*s %-*s", kFigure, "figure", kGoal, "goal");
  for (const Program& p : programs) std::printf(" %*s", kValue, p.name.c_str());
  std::printf(" %*s %*s  %s\n", kValue, "best peer", kValue, "ratio", "");
  for (const Row& row : rows) {
    Value best;  // of the peers: pavokdem and its build from before are none
    // Less is better in each figure, so the smallest value wins. Missing values are passed over,
    // and only the `demo` flag keeps a program out; with no peer value at all, `best` stays empty.
    for (std::size_t i = 0; i < row.values.size(); ++i)
      if (!programs[i].demo && row.values[i] && (!best || *row.values[i] < *best)) best = row.values[i];
    Value ours = row.values.front();
    // No ratio to a best that shows as nothing at all.
    bool best_shows = best && std::stod(Text(best, row.format)) != 0;
    // Ours 0.0300 against a best of 0.0250 gives 1.20. A best of 0.00004 under "%.4f" prints as
    // 0.0000, parses back as zero and leaves the ratio as "-", where a division would give a huge,
    // meaningless number.
    Value ratio = ours && best_shows ? Value(*ours / *best) : std::nullopt;
    // Works from the unrounded values: a floor of 20 bytes a second allows 22. A best too small
    // for a ratio still sets a limit.
    Value limit = row.limit(best, row.values.back());
    // Without a limit the verdict is blank; with one, a missing value of ours counts as not met.
    // The comparison is unrounded, so 1.104 against 1.1 prints as 1.10 and is still not met.
    const char* verdict = !limit ? "" : ours && *ours <= *limit ? "met" : "NOT MET";
    std::printf("%-*s %-*s", kFigure, row.figure.c_str(), kGoal, row.goal.c_str());
    for (Value v : row.values) std::printf(" %*s", kValue, Text(v, row.format).c_str());
    std::printf(" %*s %*s  %s\n", kValue, Text(best, row.format).c_str(), kValue, Text(ratio, "%.2f").c_str(), verdict);
  }
  // The window, rates and report counts come from the constants, so the legend follows when they
  // change. The cast matches %lld, as the type behind `count()` varies by platform.
  std::printf(
      "Medians over the rounds. Idle: one %lld s window a round over all programs at once, from .700 of a\n"
      "second; a wakeup is a voluntary context switch (the program slept), a preemption an involuntary one,\n"
      "all threads. Clock lag: from the .500 at which the shown second changes to the read of the new time,\n"
      "less the read path (%.3f ms, median of the probes); median and max over every change. Motion: %d SGR\n"
      "reports at %d a second and %d at %d a second across the cells, one program at a time; a wakeup\n"
      "per report counts the program's voluntary switches over the reports; report to pointer: from the last\n"
      "report written to the read that shows the pointer at its cell (pavokdem only).\n",
      static_cast<long long>(kIdleWindow.count()), read_path_ms, kFloodMotion.reports, kFloodMotion.per_second,
      kHandMotion.reports, kHandMotion.per_second);
  // Failed runs are named below the table because its medians then rest on fewer rounds, which the
  // cells don't show.
  for (std::size_t i = 0; i < programs.size(); ++i)
    if (figures[i].failed_runs > 0)
      std::printf("%s: %d runs failed, their figures left out\n", programs[i].name.c_str(), figures[i].failed_runs);
}

}  // namespace pavok::bench

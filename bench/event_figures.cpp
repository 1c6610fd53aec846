// SPDX-License-Identifier: MIT
#include "event_figures.h"

#include <cstdio>
#include <optional>
#include <string>

#include "e2e/pty_terminal.h"
#include "figure_table.h"

namespace pavok::bench {
namespace {

using e2e::Duration;
using e2e::PtyTerminal;

constexpr int kKeys = 50;
constexpr Duration kIdle(5000);

// Voluntary context switches of a program that is sent `kKeys` keys, 20 ms apart.
std::optional<double> SwitchesPerKey(PtyTerminal& t) {
  auto before = t.Usage();
  for (int i = 0; i < kKeys; ++i) {
    t.Send("k");
    t.PumpFor(Duration(20));
  }
  t.PumpFor(Duration(100));
  auto after = t.Usage();
  if (!before || !after) return std::nullopt;
  return static_cast<double>(after->voluntary_switches - before->voluntary_switches) / kKeys;
}

bool Launch(PtyTerminal& t, const char* path) {
  e2e::StartOptions options;
  options.argv = {path};
  if (t.Start(options) && t.WaitFor([&] { return t.RowContains(1, "events"); }, Duration(5000))) return true;
  std::fprintf(stderr, "%s did not start\n", path);
  return false;
}

// The floor: a plain poll() loop's switches per key, on this machine's terminals.
std::optional<double> FloorSwitchesPerKey() {
  PtyTerminal t;
  if (!Launch(t, KEY_FLOOR_PATH)) return std::nullopt;
  t.PumpFor(Duration(200));
  std::optional<double> per_key = SwitchesPerKey(t);
  t.Send("q");
  t.WaitExit(Duration(5000));
  return per_key;
}

}  // namespace

bool MeasureEventLoop() {
  const std::optional<double> floor = FloorSwitchesPerKey();
  PtyTerminal t;
  if (!Launch(t, EVENT_LOOP_PATH)) return false;
  Figures figures;

  // Waiting without limit: nothing wakes it.
  t.PumpFor(Duration(200));
  auto before = t.Usage();
  t.PumpFor(kIdle);
  auto after = t.Usage();
  if (before && after) {
    const double seconds = static_cast<double>(kIdle.count()) / 1000.0;
    const double wakeups = static_cast<double>(after->voluntary_switches - before->voluntary_switches) / seconds;
    const double cpu = (after->cpu_seconds - before->cpu_seconds) / seconds * 100.0;
    figures.Report("event loop, waiting: wakeups /s", "0", wakeups, "%.2f", wakeups < 0.5);
    figures.Report("event loop, waiting: CPU, % of a core", "0", cpu, "%.4f", cpu < 0.001);
  }

  // A key now and then: woken once for each, as the plain poll() loop is.
  const std::optional<double> per_key = SwitchesPerKey(t);
  if (per_key && floor) {
    figures.Report("event loop: wakeups per key (50 keys, 20 ms apart)", "<= the poll() loop's", *per_key, "%.2f",
                   *per_key <= *floor * 1.1 + 0.05);
    figures.Report("  a plain poll() loop, the same keys", "", *floor, "%.2f", true);
  }

  // Timeouts of 50 ms: how late they end.
  t.Send("t");
  std::optional<double> median, max;
  if (t.WaitFor([&] { return t.RowContains(2, "timeouts late"); }, Duration(10000))) {
    double m = 0, x = 0;
    if (std::sscanf(t.Row(2).c_str(), "timeouts late median %lf max %lf", &m, &x) == 2) {
      median = m;
      max = x;
    }
  }
  figures.Report("PavokNextEvent(50 ms): late, median of 20", "<= 2 ms", median, "%.3f ms", median && *median <= 2);
  figures.Report("PavokNextEvent(50 ms): late, max of 20", "<= 5 ms", max, "%.3f ms", max && *max <= 5);
  t.Send("q");
  t.WaitExit(Duration(5000));
  figures.Print();
  return true;
}

}  // namespace pavok::bench

// SPDX-License-Identifier: MIT
#include "rounds.h"

#include <poll.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "clock_watch.h"
#include "e2e/demo_screens.h"
#include "stats.h"

namespace pavok::bench {
namespace {

using e2e::Clock;
using e2e::Duration;
using e2e::PtyTerminal;
using std::chrono::system_clock;

constexpr Duration kStartWait(5000);
// pavokdem's key comes once the prompt has stood a while, as a user's does.
constexpr Duration kPromptStands(300);
// The idle window opens this long after the last start at the earliest, at this
// fraction of a second of the realtime clock: between two clock changes.
constexpr std::chrono::milliseconds kSettle(1000);
constexpr std::chrono::milliseconds kWindowPhase(700);
constexpr int kReadPathProbes = 20;
constexpr int kPointerRow = 12, kPointerCol = 28;

struct Run {
  const Program* program = nullptr;
  ProgramFigures* figures = nullptr;
  std::unique_ptr<PtyTerminal> terminal = std::make_unique<PtyTerminal>();
  ClockWatch clock;
};

bool Fail(Run& run, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n%s\n", run.program->name.c_str(), why.c_str(), run.terminal->Dump().c_str());
  ++run.figures->failed_runs;
  return false;
}

bool Start(Run& run) {
  PtyTerminal& t = *run.terminal;
  std::string error;
  if (!t.Start(run.program->options, &error)) return Fail(run, "did not start: " + error);
  auto menu = [&] { return e2e::MenuReady(t); };
  if (!run.program->demo) return t.WaitFor(menu, kStartWait) || Fail(run, "no menu");

  if (!t.WaitFor([&] { return e2e::StartUpShown(t); }, kStartWait)) return Fail(run, "no start-up report");
  t.PumpFor(kPromptStands);
  t.ClearReadLog();
  auto sent = Clock::now();
  t.Send("x");
  if (!t.WaitFor(menu, kStartWait)) return Fail(run, "no menu");
  run.figures->prompt_to_menu_ms.push_back(Ms(t.ReadLog().back().when - sent));
  run.figures->prompt_to_menu_reads.push_back(static_cast<double>(t.ReadLog().size()));
  return true;
}

// Waits on every terminal at once until `until`, reading each the moment its output
// comes, and watches the clocks.
void PumpAll(std::vector<Run*>& runs, Clock::time_point until) {
  std::vector<pollfd> fds;
  for (Clock::time_point now; (now = Clock::now()) < until;) {
    fds.clear();
    for (Run* run : runs) fds.push_back({run->terminal->MasterFd(), POLLIN, 0});
    int wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
    if (poll(fds.data(), fds.size(), wait) <= 0) continue;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      runs[i]->terminal->Pump(Duration(0));
      runs[i]->clock.Check(*runs[i]->terminal);
    }
  }
}

// The next moment at the window's phase of a second, at least kSettle from now.
Clock::time_point WindowStart() {
  auto wall = system_clock::now();
  auto steady = Clock::now();
  auto earliest = wall + kSettle;
  auto start = std::chrono::floor<std::chrono::seconds>(earliest) + kWindowPhase;
  if (start < earliest) start += std::chrono::seconds(1);
  return steady + (start - wall);
}

struct Sample {
  std::optional<e2e::ProcessUsage> usage;
  std::size_t bytes = 0;
};

Sample Take(const PtyTerminal& t) { return {t.Usage(), t.BytesReceived()}; }

void MeasureIdle(std::vector<Run*>& runs) {
  auto start = WindowStart();
  PumpAll(runs, start);
  std::vector<Sample> before;
  for (Run* run : runs) {
    run->clock.TakeLagsMs();  // changes before the window
    before.push_back(Take(*run->terminal));
  }
  auto opened = Clock::now();
  PumpAll(runs, start + kIdleWindow);
  double seconds = Seconds(Clock::now() - opened);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    ProgramFigures& f = *runs[i]->figures;
    Sample after = Take(*runs[i]->terminal);
    auto lags = runs[i]->clock.TakeLagsMs();
    f.clock_lag_ms.insert(f.clock_lag_ms.end(), lags.begin(), lags.end());
    if (!before[i].usage || !after.usage) {
      Fail(*runs[i], "ended in the idle window");
      continue;
    }
    f.idle_cpu_percent.push_back(100 * (after.usage->cpu_seconds - before[i].usage->cpu_seconds) / seconds);
    f.idle_wakeups_per_second.push_back(
        static_cast<double>(after.usage->voluntary_switches - before[i].usage->voluntary_switches) / seconds);
    f.idle_preemptions_per_second.push_back(
        static_cast<double>(after.usage->involuntary_switches - before[i].usage->involuntary_switches) / seconds);
    f.idle_bytes_per_second.push_back(static_cast<double>(after.bytes - before[i].bytes) / seconds);
    f.rss_mib.push_back(static_cast<double>(after.usage->rss_kib) / 1024);
  }
}

struct MotionFigures {
  std::vector<double>& cpu_percent;
  std::vector<double>& bytes_per_report;
  std::vector<double>& wakeups_per_report;
  std::vector<double>& pointer_ms;
};

// Motion reports across the cells at a steady rate, the program drawing what it
// draws for them.
void MeasureMotion(Run& run, MotionRate rate, MotionFigures out) {
  PtyTerminal& t = *run.terminal;
  t.PumpFor(Duration(100));
  Sample before = Take(t);
  auto start = Clock::now();
  const auto interval = std::chrono::microseconds(1000000 / rate.per_second);
  int sent = 0;
  // pavokdem draws the pointer where the last report puts it: timed from that
  // report, when the cell did not show inverted before. The last report goes to a
  // blank between two of the menu's boxes, inside the window pavokdem keeps its
  // pointer in.
  bool time_pointer = false;
  Clock::time_point last_sent;
  auto cell = [&](int n) {
    return n + 1 == rate.reports ? std::pair{kPointerCol, kPointerRow} : std::pair{1 + n % 80, 1 + (n / 80) % 25};
  };
  for (; sent < rate.reports; ++sent) {
    std::this_thread::sleep_until(start + sent * interval);
    t.Pump(Duration(0));
    const auto [col, row] = cell(sent);
    if (sent + 1 == rate.reports) {
      time_pointer = run.program->demo && !e2e::Inverted(t.Cell(row, col));
      last_sent = Clock::now();
    }
    if (!t.Send(PtyTerminal::SgrMotion(col, row))) break;
  }
  double seconds = Seconds(Clock::now() - start);
  if (time_pointer) {
    const auto [col, row] = cell(rate.reports - 1);
    if (t.WaitFor([&] { return e2e::Inverted(t.Cell(row, col)); }, Duration(1000)))
      out.pointer_ms.push_back(Ms(t.ReadLog().back().when - last_sent));
  }
  // The program takes in the last reports and draws what they need.
  t.WaitFor([&] { return t.PendingInput() == 0; }, Duration(2000));
  t.PumpFor(Duration(20));
  Sample after = Take(t);
  if (!before.usage || !after.usage || sent < rate.reports) {
    std::string why = "took " + std::to_string(sent) + " of the motion reports";
    if (auto status = t.Status()) why += ", then ended: " + status->Describe();
    Fail(run, why);
    return;
  }
  out.cpu_percent.push_back(100 * (after.usage->cpu_seconds - before.usage->cpu_seconds) / seconds);
  out.bytes_per_report.push_back(static_cast<double>(after.bytes - before.bytes) / sent);
  out.wakeups_per_report.push_back(
      static_cast<double>(after.usage->voluntary_switches - before.usage->voluntary_switches) / sent);
}

// From a write on the slave side to its read here: the part of every clock lag that
// is the terminal's and this harness's, not the program's.
void ProbeReadPath(PtyTerminal& t, std::vector<double>& ms) {
  static constexpr char kNul = '\0';  // a byte the terminal ignores
  for (int i = 0; i < kReadPathProbes; ++i) {
    std::size_t before = t.ReadLog().size();
    auto written = system_clock::now();
    if (!t.WriteAsProgram(std::string_view(&kNul, 1))) return;
    if (t.Pump(Duration(100)) && t.ReadLog().size() > before) ms.push_back(Ms(t.ReadLog()[before].wall - written));
  }
}

void End(Run& run, std::vector<double>& read_path_ms) {
  PtyTerminal& t = *run.terminal;
  t.Send(run.program->quit);
  if (!t.WaitExit(Duration(3000))) {
    Fail(run, "did not end on its quit key");
    return;
  }
  t.PumpFor(Duration(20));
  ProbeReadPath(t, read_path_ms);
}

}  // namespace

void RunRound(int round, const std::vector<Program>& programs, std::vector<ProgramFigures>& figures,
              std::vector<double>& read_path_ms) {
  std::vector<Run> runs(programs.size());
  std::vector<Run*> order;
  for (std::size_t k = 0; k < programs.size(); ++k) {
    std::size_t i = (k + static_cast<std::size_t>(round)) % programs.size();
    runs[i].program = &programs[i];
    runs[i].figures = &figures[i];
    order.push_back(&runs[i]);
  }
  std::vector<Run*> started;
  for (Run* run : order)
    if (Start(*run)) started.push_back(run);
  MeasureIdle(started);
  for (Run* run : started) {
    ProgramFigures& f = *run->figures;
    MeasureMotion(*run, kFloodMotion,
                  {f.motion_cpu_percent, f.motion_bytes_per_report, f.motion_wakeups_per_report, f.motion_pointer_ms});
    MeasureMotion(*run, kHandMotion,
                  {f.hand_motion_cpu_percent, f.hand_motion_bytes_per_report, f.hand_motion_wakeups_per_report,
                   f.hand_motion_pointer_ms});
    End(*run, read_path_ms);
  }
}

}  // namespace pavok::bench

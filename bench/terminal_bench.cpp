// The real pavokdem in a pseudo-terminal, measured as its users run it: idle cost,
// bytes per clock tick, key-to-frame latency, the menu's size, start-up and memory.
// Prints each figure beside its goal; it never fails on a time.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "e2e/demo_screens.h"
#include "e2e/pty_terminal.h"

namespace {

using pavok::e2e::Clock;
using pavok::e2e::DemoOptions;
using pavok::e2e::Duration;
using pavok::e2e::PtyTerminal;
using pavok::e2e::StartOptions;

struct Figure {
  std::string name;
  std::string goal;
  std::string measured;
  const char* verdict;  // "met", "NOT MET", or empty for a figure with no goal
};
std::vector<Figure> figures;

void Report(std::string name, std::string goal, double value, const char* format, bool met) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  figures.push_back({std::move(name), std::move(goal), text, met ? "met" : "NOT MET"});
}

// A figure shown for comparison only.
void Compare(std::string name, double value, const char* format) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  figures.push_back({std::move(name), "", text, ""});
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool WaitForPrompt(PtyTerminal& t) {
  return t.WaitFor([&] { return pavok::e2e::StartUpShown(t); }, Duration(5000));
}

bool WaitForMenu(PtyTerminal& t) {
  return t.WaitFor([&] { return pavok::e2e::MenuReady(t); }, Duration(5000));
}

// Start-up to first frame, over several starts.
void MeasureStartup() {
  std::vector<double> first_frame;
  for (int i = 0; i < 15; ++i) {
    PtyTerminal t;
    auto start = Clock::now();
    if (!t.Start(DemoOptions())) continue;
    if (!WaitForPrompt(t)) continue;
    if (t.ReadLog().empty()) continue;
    first_frame.push_back(Ms(t.ReadLog().front().when - start));
    t.Send("\x1b");
    t.WaitExit(Duration(3000));
  }
  double median = Median(first_frame);
  Report("start-up to first frame (median of 15)", "< 5 ms", median, "%.2f ms", median < 5.0);
}

// The menu build: bytes and reads from the start-up key until the menu stands, against
// the characters themselves plus the moves and colour changes they need.
void MeasureMenuBuild(PtyTerminal& t) {
  t.ClearReadLog();
  std::size_t before = t.BytesReceived();
  t.Send("x");
  // The first clock repaint follows the build at once; take only the build itself.
  t.WaitFor([&] { return t.RowContains(23, "Press <Esc> to exit."); }, Duration(5000));
  std::size_t build_bytes = t.BytesReceived() - before;
  std::size_t reads = t.ReadLog().size();

  // What any renderer must send: each non-blank cell in UTF-8, one move per run of
  // cells, one colour change per change of colours along the rows (reverse video of
  // the terminal's own colours on, ESC [ 7 m, and off, ESC [ m), and the clear.
  std::size_t needed = std::string("\x1b[m\x1b[H\x1b[2J").size();
  std::size_t characters = 0;
  for (int row = 1; row <= 25; ++row) {
    bool in_run = false;
    bool reverse = false;
    for (int col = 1; col <= 80; ++col) {
      auto cell = t.Cell(row, col);
      bool blank = cell.text == " " && !cell.reverse;
      if (!blank) {
        needed += cell.text.size();
        characters += cell.text.size();
        if (!in_run) needed += std::string("\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H").size();
        if (cell.reverse != reverse) needed += std::string(cell.reverse ? "\x1b[7m" : "\x1b[m").size();
        reverse = cell.reverse;
      }
      in_run = !blank;
    }
  }
  double ratio = static_cast<double>(build_bytes) / static_cast<double>(needed);
  Report("menu build: bytes / needed (" + std::to_string(build_bytes) + " / " + std::to_string(needed) +
             ", characters alone " + std::to_string(characters) + ")",
         "<= 1.10", ratio, "%.3f", ratio <= 1.10);
  Report("menu build: reads of the terminal", "1 write", static_cast<double>(reads), "%.0f", reads == 1);
}

struct IdleFigures {
  std::vector<double> cpu_percent, bytes_per_second;
};

// One 10 s window of idle programs, all read throughout: for each, its CPU and the
// bytes it wrote.
void IdleWindow(const std::vector<PtyTerminal*>& terminals, std::vector<IdleFigures>& figures) {
  std::vector<std::optional<pavok::e2e::ProcessUsage>> u0;
  std::vector<std::size_t> b0;
  for (PtyTerminal* t : terminals) {
    u0.push_back(t->Usage());
    b0.push_back(t->BytesReceived());
  }
  auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(10))
    for (PtyTerminal* t : terminals) t->Pump(Duration(50));
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (std::size_t i = 0; i < terminals.size(); ++i) {
    auto u1 = terminals[i]->Usage();
    if (!u0[i] || !u1) continue;
    figures[i].cpu_percent.push_back(100.0 * (u1->cpu_seconds - u0[i]->cpu_seconds) / seconds);
    figures[i].bytes_per_second.push_back(static_cast<double>(terminals[i]->BytesReceived() - b0[i]) / seconds);
  }
}

// The reference: an ncurses program drawing the menu's text and clock, started on
// the screen pavokdem shows now.
bool StartReference(const PtyTerminal& demo, PtyTerminal& reference, const std::string& screen_file) {
  std::FILE* f = std::fopen(screen_file.c_str(), "w");
  if (!f) return false;
  for (int row = 1; row <= 25; ++row) std::fprintf(f, "%s\n", demo.Row(row).c_str());
  std::fclose(f);
  StartOptions options;
  options.argv = {REFERENCE_PATH, screen_file};
  std::string error;
  if (!reference.Start(options, &error)) {
    std::fprintf(stderr, "the reference did not start: %s\n", error.c_str());
    return false;
  }
  return WaitForMenu(reference);
}

// Idle menu with the clock running: CPU and bytes written, over 10 s windows, for
// pavokdem and the reference side by side.
void MeasureIdle(PtyTerminal& demo, PtyTerminal* reference) {
  std::vector<PtyTerminal*> terminals{&demo};
  if (reference) terminals.push_back(reference);
  std::vector<IdleFigures> figures(terminals.size());
  for (int window = 0; window < 3; ++window) IdleWindow(terminals, figures);
  double cpu = Median(figures[0].cpu_percent);
  Report("idle menu CPU (median of 3 x 10 s)", "<= 0.2 % of a core", cpu, "%.3f %%", cpu <= 0.2);
  double bytes = Median(figures[0].bytes_per_second);
  Report("clock tick output (median of 3 x 10 s)", "<= 12 bytes/s", bytes, "%.1f bytes/s", bytes <= 12);
  if (!reference) return;
  Compare("  the same screen in ncurses, 20 ms timeout: CPU", Median(figures[1].cpu_percent), "%.3f %%");
  Compare("  the same screen in ncurses, 20 ms timeout: output", Median(figures[1].bytes_per_second), "%.1f bytes/s");
}

// Tab to highlight: from the key's bytes written to the frame's first bytes read.
void MeasureKeyToFrame(PtyTerminal& t) {
  std::vector<double> latency;
  for (int i = 0; i < 300; ++i) {
    t.Pump(Duration(0));
    std::size_t before = t.BytesReceived();
    auto sent = Clock::now();
    t.Send("\t");
    auto got = t.WaitFor([&] { return t.BytesReceived() > before; }, Duration(1000));
    if (!got) continue;
    latency.push_back(Ms(t.ReadLog().back().when - sent));
    // Let the frame settle so the next key meets an idle program.
    t.PumpFor(Duration(5));
  }
  double p50 = Percentile(latency, 0.5), p99 = Percentile(latency, 0.99);
  Report("Tab to frame p50 (300 keys)", "<= 1 ms", p50, "%.3f ms", p50 <= 1.0);
  Report("Tab to frame p99 (300 keys)", "<= 3 ms", p99, "%.3f ms", p99 <= 3.0);
}

// Keys typed ahead: 200 Tabs and a letter in one write, until the letter's message.
void MeasureTypeAhead(PtyTerminal& t) {
  std::vector<double> per_key;
  for (int round = 0; round < 5; ++round) {
    t.Send("\t");  // blanks row 25
    t.WaitFor([&] { return !t.RowContains(25, "Invalid Key Pressed."); }, Duration(2000));
    auto sent = Clock::now();
    t.Send(std::string(200, '\t') + "x");
    if (!t.WaitFor([&] { return t.RowContains(25, "Invalid Key Pressed."); }, Duration(20000))) continue;
    per_key.push_back(Ms(Clock::now() - sent) / 201.0);
  }
  double median = Median(per_key);
  Report("typed-ahead keys, per key (201 in one write)", "no idle wait", median, "%.3f ms", median < 1.0);
}

void MeasureMemory(PtyTerminal& t) {
  auto usage = t.Usage();
  double mib = usage ? static_cast<double>(usage->rss_kib) / 1024.0 : -1;
  Report("resident memory on the menu", "< 4 MiB", mib, "%.2f MiB", usage && mib < 4.0);
}

}  // namespace

int main() {
  MeasureStartup();
  {
    PtyTerminal t;
    std::string error;
    if (!t.Start(DemoOptions(), &error) || !WaitForPrompt(t)) {
      std::fprintf(stderr, "pavokdem did not start: %s\n%s\n", error.c_str(), t.Dump().c_str());
      return 1;
    }
    MeasureMenuBuild(t);
    if (!WaitForMenu(t)) {
      std::fprintf(stderr, "no menu:\n%s\n", t.Dump().c_str());
      return 1;
    }
    PtyTerminal reference;
    const std::string screen_file = "/tmp/pavok_bench_screen." + std::to_string(getpid());
    bool have_reference = StartReference(t, reference, screen_file);
    std::remove(screen_file.c_str());
    if (!have_reference) std::fprintf(stderr, "no reference run:\n%s\n", reference.Dump().c_str());
    MeasureIdle(t, have_reference ? &reference : nullptr);
    if (have_reference) {
      reference.Send("\x1b");
      reference.WaitExit(Duration(3000));
    }
    MeasureMemory(t);
    MeasureKeyToFrame(t);
    MeasureTypeAhead(t);
    t.Send("\x1b");
    t.WaitExit(Duration(3000));
  }

  std::size_t width = 0;
  for (const auto& f : figures) width = std::max(width, f.name.size());
  std::printf("\n%-*s  %-20s  %-16s  %s\n", static_cast<int>(width), "figure", "goal", "measured", "");
  for (const auto& f : figures)
    std::printf("%-*s  %-20s  %-16s  %s\n", static_cast<int>(width), f.name.c_str(), f.goal.c_str(),
                f.measured.c_str(), f.verdict);
  return 0;
}

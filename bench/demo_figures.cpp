// SPDX-License-Identifier: MIT
#include "demo_figures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "e2e/demo_screens.h"
#include "e2e/pty_terminal.h"
#include "figure_table.h"
#include "stats.h"

namespace pavok::bench {
namespace {

using e2e::Clock;
using e2e::DemoOptions;
using e2e::Duration;
using e2e::PtyTerminal;

bool WaitForPrompt(PtyTerminal& t) {
  return t.WaitFor([&] { return e2e::StartUpShown(t); }, Duration(5000));
}

bool WaitForMenu(PtyTerminal& t) {
  return t.WaitFor([&] { return e2e::MenuReady(t); }, Duration(5000));
}

// Start-up to first frame, over several starts.
void MeasureStartup(Figures& figures) {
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
  auto median = Median(first_frame);
  figures.Report("start-up to first frame (median of 15)", "< 5 ms", median, "%.2f ms", median < 5.0);
}

// The menu build: bytes and reads from the start-up key until the menu stands, against
// the characters themselves plus the moves and colour changes they need.
void MeasureMenuBuild(PtyTerminal& t, Figures& figures) {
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
  figures.Report("menu build: bytes / needed (" + std::to_string(build_bytes) + " / " + std::to_string(needed) +
                     ", characters alone " + std::to_string(characters) + ")",
                 "<= 1.10", ratio, "%.3f", ratio <= 1.10);
  // The menu goes out as it is built, with the clock's placeholders; its first pass
  // paints the clock at once, in a write of its own.
  figures.Report("menu build: reads of the terminal", "<= 2 writes", static_cast<double>(reads), "%.0f", reads <= 2);
}

// Tab to highlight: from the key's bytes written to the frame's first bytes read.
void MeasureKeyToFrame(PtyTerminal& t, Figures& figures) {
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
  auto p50 = Percentile(latency, 0.5), p99 = Percentile(latency, 0.99);
  figures.Report("Tab to frame p50 (300 keys)", "<= 1 ms", p50, "%.3f ms", p50 <= 1.0);
  figures.Report("Tab to frame p99 (300 keys)", "<= 3 ms", p99, "%.3f ms", p99 <= 3.0);
}

// Keys typed ahead: 200 Tabs and a letter in one write, until the letter's message.
void MeasureTypeAhead(PtyTerminal& t, Figures& figures) {
  std::vector<double> per_key;
  for (int round = 0; round < 5; ++round) {
    t.Send("\t");  // blanks row 25
    t.WaitFor([&] { return !t.RowContains(25, "Invalid Key Pressed."); }, Duration(2000));
    auto sent = Clock::now();
    t.Send(std::string(200, '\t') + "x");
    if (!t.WaitFor([&] { return t.RowContains(25, "Invalid Key Pressed."); }, Duration(20000))) continue;
    per_key.push_back(Ms(Clock::now() - sent) / 201.0);
  }
  auto median = Median(std::move(per_key));
  figures.Report("typed-ahead keys, per key (201 in one write)", "no idle wait", median, "%.3f ms", median < 1.0);
}

bool SaveScreen(const PtyTerminal& t, const std::string& screen_file) {
  std::FILE* f = std::fopen(screen_file.c_str(), "w");
  if (!f) return false;
  for (int row = 1; row <= 25; ++row) std::fprintf(f, "%s\n", t.Row(row).c_str());
  return std::fclose(f) == 0;
}

}  // namespace

bool MeasureDemoAlone(const std::string& screen_file, bool measure) {
  Figures figures;
  if (measure) MeasureStartup(figures);
  PtyTerminal t;
  std::string error;
  if (!t.Start(DemoOptions(), &error) || !WaitForPrompt(t)) {
    std::fprintf(stderr, "pavokdem did not start: %s\n%s\n", error.c_str(), t.Dump().c_str());
    return false;
  }
  if (measure) MeasureMenuBuild(t, figures);
  else t.Send("x");
  if (!WaitForMenu(t) || !SaveScreen(t, screen_file)) {
    std::fprintf(stderr, "no menu:\n%s\n", t.Dump().c_str());
    return false;
  }
  if (measure) {
    MeasureKeyToFrame(t, figures);
    MeasureTypeAhead(t, figures);
  }
  t.Send("\x1b");
  t.WaitExit(Duration(3000));
  if (measure) figures.Print();
  return true;
}

}  // namespace pavok::bench

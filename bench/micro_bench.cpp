// SPDX-License-Identifier: MIT
// The in-process costs under a poll: the library and the driver with nothing
// pending, the keyboard queue, and drawing frames. No host is installed, so no
// terminal I/O is measured here; pavok_bench_terminal measures that.
#include <benchmark/benchmark.h>

#include <string>

#include "PAVOKCOM.h"
#include "bench/peers/workload.h"
#include "platform/console/console.h"
#include "platform/console/cp437.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/driver_vector.h"
#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"
#include "platform/terminal/frame_composer.h"
#include "platform/terminal/renderer.h"

namespace {

using namespace pavok;

void BM_PavokKeyNoTerminal(benchmark::State& state) {
  StartTerminalMouse();
  int16_t ck, buttons, mk = 0, prow = 0, pcol = 0, rrow = 0, rcol = 0;
  PavokInt(ck, buttons);
  for (auto _ : state) {
    PavokKey(mk, prow, pcol, rrow, rcol);
    benchmark::DoNotOptimize(mk);
  }
  StopTerminalMouse();
}
BENCHMARK(BM_PavokKeyNoTerminal);

void BM_PollKeyNoTerminal(benchmark::State& state) {
  for (auto _ : state) {
    std::string key = PollKey();
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_PollKeyNoTerminal);

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A menu-like screen: a double frame, text rows and one box in reverse video.
VideoMemory MenuLikeScreen() {
  ResetConsole();
  Write(Cp437FromUtf8("╔" + Repeat("═", 78) + "╗"));
  for (int row = 2; row <= 23; ++row) Write(Cp437FromUtf8("║") + std::string(78, 'x') + Cp437FromUtf8("║"));
  SetColours(0, 7);
  for (int row = 10; row <= 14; ++row) {
    Locate(row, 29);
    Write(std::string(24, 'b'));
  }
  SetColours(7, 0);
  return ScreenMemory();
}

void BM_RenderFullFrame(benchmark::State& state) {
  Frame frame = ComposeFrame(MenuLikeScreen(), CursorOverlay{});
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    Renderer renderer;
    out.clear();
    renderer.Render(frame, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderFullFrame);

void BM_RenderClockTick(benchmark::State& state) {
  VideoMemory a = MenuLikeScreen();
  VideoMemory b = a;
  b.at(2, 79).ch = '7';
  Frame fa = ComposeFrame(a, CursorOverlay{}), fb = ComposeFrame(b, CursorOverlay{});
  Renderer renderer;
  std::string out;
  renderer.Render(fa, out);
  bool flip = false;
  for (auto _ : state) {
    out.clear();
    renderer.Render(flip ? fa : fb, out);
    flip = !flip;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_RenderClockTick);

// The four workloads of an application that redraws a lot, each 80x25, frame after
// frame through one renderer: its bytes per frame and time per frame.

// A terminal with xterm's entry: bce, a scroll region, IL and DL, EL.
RendererOptions XtermOptions() {
  RendererOptions options;
  options.bce = true;
  options.rows.region = true;
  options.rows.index = std::string(1, '\n');  // assigned from a literal, GCC 12 warns of an overlap
  options.rows.reverse_index = std::string("\x1bM");
  options.rows.insert_delete = options.rows.by_count = options.rows.erase_line = true;
  return options;
}

Cell CellOf(WorkCell cell) { return Cell{static_cast<std::uint8_t>(cell.ch), cell.attr}; }

void PutPlace(Frame& frame, const WorkPlace& place) {
  frame.cells.at(place.row + 1, place.col + 1) = CellOf(place.cell);
}

void PutScreen(Frame& frame, const WorkScreen screen) {
  for (int row = 0; row < WORK_ROWS; ++row)
    for (int col = 0; col < WORK_COLS; ++col) frame.cells.at(row + 1, col + 1) = CellOf(screen[row][col]);
}

// The peer programs' workload `kind` (bench/peers/workload.h), a step a frame: A and
// B change the whole screen, C and D only their cells, as the programs draw them.
// The editor of D starts again when full.
void RunWorkload(benchmark::State& state, int kind) {
  Renderer renderer(XtermOptions());
  WorkScreen screen;
  WorkFirst(kind, screen);
  Frame frame;
  PutScreen(frame, screen);
  std::string out;
  renderer.Render(frame, out);
  std::size_t bytes = 0;
  int step = 0;
  for (auto _ : state) {
    ++step;
    if (kind == WORK_SPARSE) {
      WorkPlace places[WORK_SPARSE_CELLS];
      WorkSparseCells(step, places);
      for (const WorkPlace& place : places) PutPlace(frame, place);
    } else if (kind == WORK_TYPING) {
      if (step > WORK_EDITOR_ROWS * WORK_EDITOR_WIDTH) {
        WorkFirst(kind, screen);
        PutScreen(frame, screen);
        step = 1;
      }
      PutPlace(frame, WorkKeyPlace(step - 1, WorkKey(step - 1)));
    } else {
      WorkStep(kind, step, screen);
      PutScreen(frame, screen);
    }
    out.clear();
    renderer.Render(frame, out);
    bytes += out.size();
  }
  state.counters["bytes/frame"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
void BM_WorkloadAScroll(benchmark::State& state) { RunWorkload(state, WORK_SCROLL); }
void BM_WorkloadBFullChange(benchmark::State& state) { RunWorkload(state, WORK_FULL); }
void BM_WorkloadCSparse(benchmark::State& state) { RunWorkload(state, WORK_SPARSE); }
void BM_WorkloadDTyping(benchmark::State& state) { RunWorkload(state, WORK_TYPING); }
BENCHMARK(BM_WorkloadAScroll);
BENCHMARK(BM_WorkloadBFullChange);
BENCHMARK(BM_WorkloadCSparse);
BENCHMARK(BM_WorkloadDTyping);

// A key typed into the console and the frame shown, as the terminal host does it:
// the whole frame copied and compared, or only the rows written since.
void PresentTypedKeys(benchmark::State& state, bool written_rows) {
  Console console;
  console.SetColours(15, 1);
  FrameComposer composer;
  Renderer renderer(XtermOptions());
  CursorOverlay pointer;
  pointer.visible = true;
  pointer.row = 20;
  std::string out;
  int col = 1;
  for (auto _ : state) {
    if (col > kScreenCols) col = 1;
    console.Locate(12, col++);
    console.Write("k");
    out.clear();
    if (written_rows) {
      ChangedRows rows{};
      bool whole = false;
      const Frame& frame = composer.Compose(console.Memory(), pointer, rows, whole);
      renderer.Render(frame, out, whole ? nullptr : &rows);
    } else {
      renderer.Render(ComposeFrame(console.Memory(), pointer), out);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
void BM_PresentTypedKeyWholeFrame(benchmark::State& state) { PresentTypedKeys(state, false); }
void BM_PresentTypedKeyWrittenRows(benchmark::State& state) { PresentTypedKeys(state, true); }
BENCHMARK(BM_PresentTypedKeyWholeFrame);
BENCHMARK(BM_PresentTypedKeyWrittenRows);

}  // namespace

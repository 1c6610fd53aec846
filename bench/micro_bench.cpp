// SPDX-License-Identifier: MIT
// The in-process costs under a poll: the library and the driver with nothing
// pending, the keyboard queue, and drawing frames. No host is installed, so no
// terminal I/O is measured here; pavok_bench_terminal measures that.
#include <benchmark/benchmark.h>

#include "PAVOKCOM.h"
#include "platform/console/cp437.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/driver_vector.h"
#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"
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

}  // namespace

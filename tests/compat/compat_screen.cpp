// SPDX-License-Identifier: MIT
// compat_screen: reads what pavokdem showed in a real terminal from the strace log
// of its output, and checks it.
//
//   compat_screen wait LOG ENCODING TIMEOUT_MS CHECK [ARG...]
//       follows the log until CHECK holds or TIMEOUT_MS pass. CHECK is one of
//       startup, menu, page N, printed, message TEXT, pointer ROW COL,
//       highlighted N (0: none), frame exact|shape, exit (ended with status 0),
//       read-past N TEXT (a read after pavokdem's first N reads of input holds TEXT)
//   compat_screen timed LOG ENCODING SENT LATE_MS TIMEOUT_MS CHECK [ARG...]
//       for an action sent at SENT (microseconds of the wall clock, as strace -ttt
//       stamps): follows the log until CHECK (pointer ROW COL, page N or menu)
//       holds, and for a page or the menu until its clock is painted too. Prints
//       "shown" and, for a page or the menu, "clock", each with ok, limit or FAIL
//       (later than LATE_MS) and the delays measured, tab-separated, and exits 0;
//       exits 1 with what it saw when CHECK held before SENT or not within TIMEOUT_MS
//   compat_screen tick LOG ENCODING TIMEOUT_MS AFTER_MS
//       waits for the clock's next tick (the second it shows changes), then returns
//       AFTER_MS after it
//   compat_screen restored LOG ENCODING
//       the terminal's modes as the whole output left them
//   compat_screen colours LOG ENCODING SHOT.ppm WINDOW FORE BACK
//       the screenshot shows the screen in the theme's colours (#rrggbb)
//   compat_screen point WINDOW ROW COL
//       the pixel at a cell's centre, for the pointer
//   compat_screen dump LOG ENCODING
//   compat_screen reads LOG
//       how many times pavokdem has read input so far
//
// ENCODING is utf8, 8bit, 8bit-noc1 or ascii, the terminal's (see replayed_screen.h); WINDOW is x,y,width,height. A
// check prints "ok" and exits 0, or prints what it saw and exits 1, with the screen on standard error. Wrong arguments
// exit 2.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "compat/action_timing.h"
#include "compat/cell_geometry.h"
#include "compat/dec_modes.h"
#include "compat/log_replay.h"
#include "compat/replayed_screen.h"
#include "compat/screen_checks.h"
#include "compat/screenshot.h"
#include "compat/strace_log.h"
#include "compat/theme_colours.h"

namespace pavok::compat {
namespace {

using Clock = std::chrono::steady_clock;
using WallClock = std::chrono::system_clock;
constexpr std::chrono::milliseconds kPollSlice(20);

[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "compat_screen: " << why << "\n";
  std::exit(2);
}

long long LongNumber(const std::string& text) {
  char* end = nullptr;
  long long n = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') Usage("not a number: " + text);
  return n;
}

int Number(const std::string& text) { return static_cast<int>(LongNumber(text)); }

Micros WallNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(WallClock::now().time_since_epoch()).count();
}

Encoding EncodingOf(const std::string& name) {
  if (name == "utf8") return Encoding::Utf8;
  if (name == "8bit") return Encoding::EightBit;
  if (name == "8bit-noc1") return Encoding::EightBitNoC1;
  if (name == "ascii") return Encoding::Ascii;
  Usage("encoding must be utf8, 8bit, 8bit-noc1 or ascii, not " + name);
}

int Report(const Verdict& v, const ReplayedScreen& screen) {
  if (v.ok) {
    std::cout << "ok\n";
    return 0;
  }
  std::cout << v.seen << "\n";
  std::cerr << screen.Dump();
  return 1;
}

// The reads that brought keys or mouse reports.
std::vector<std::string> InputsRead(const StraceLog& log) {
  std::vector<std::string> read;
  for (const StraceLog::Read& input : log.Inputs())
    if (!input.bytes.empty()) read.push_back(input.bytes);
  return read;
}

// The last few reads of keys and mouse reports, to show what became of an input.
std::string LastInputs(const StraceLog& log) {
  std::vector<std::string> read = InputsRead(log);
  if (read.empty()) return "; no input read";
  std::string out = "; last input read:";
  for (std::size_t i = read.size() > 3 ? read.size() - 3 : 0; i < read.size(); ++i) out += " " + Quoted(read[i], true);
  return out;
}

using Check = std::function<Verdict(const LogReplay&)>;

Check CheckNamed(const std::vector<std::string>& a) {
  const std::string& name = a.at(0);
  auto need = [&](std::size_t n) {
    if (a.size() != n + 1) Usage(name + " takes " + std::to_string(n) + " argument(s)");
  };
  if (name == "startup") {
    need(0);
    return [](const LogReplay& r) { return StartUpShown(r.Screen()); };
  }
  if (name == "menu") {
    need(0);
    return [](const LogReplay& r) { return MenuShown(r.Screen()); };
  }
  if (name == "printed") {
    need(0);
    return [](const LogReplay& r) { return PrintedShown(r.Screen()); };
  }
  if (name == "page") {
    need(1);
    int n = Number(a[1]);
    return [n](const LogReplay& r) { return PageShown(r.Screen(), n); };
  }
  if (name == "message") {
    need(1);
    const std::string& text = a[1];
    return [text](const LogReplay& r) { return MessageShown(r.Screen(), text); };
  }
  if (name == "pointer") {
    need(2);
    int row = Number(a[1]), col = Number(a[2]);
    return [row, col](const LogReplay& r) { return PointerAt(r.Screen(), row, col); };
  }
  if (name == "highlighted") {
    need(1);
    int n = Number(a[1]);
    return [n](const LogReplay& r) { return BoxHighlighted(r.Screen(), n); };
  }
  if (name == "frame") {
    need(1);
    if (a[1] != "exact" && a[1] != "shape") Usage("frame takes exact or shape");
    GlyphMatch match = a[1] == "exact" ? GlyphMatch::Exact : GlyphMatch::Shape;
    return [match](const LogReplay& r) { return FrameGlyphs(r.Screen(), match); };
  }
  if (name == "read-past") {
    need(2);
    const auto n = static_cast<std::size_t>(Number(a[1]));
    const std::string& text = a[2];
    return [n, text](const LogReplay& r) {
      std::vector<std::string> read = InputsRead(r.Log());
      for (std::size_t i = n; i < read.size(); ++i)
        if (read[i].find(text) != std::string::npos) return Verdict{true, {}};
      return Verdict{false, Quoted(text) + " not read"};
    };
  }
  if (name == "exit") {
    need(0);
    return [](const LogReplay& r) {
      auto code = r.Log().ExitCode();
      if (!code) return Verdict{false, "still running"};
      if (*code != 0) return Verdict{false, "ended with status " + std::to_string(*code)};
      return Verdict{true, {}};
    };
  }
  Usage("no check named " + name);
}

int Wait(const std::vector<std::string>& a) {
  if (a.size() < 4) Usage("wait LOG ENCODING TIMEOUT_MS CHECK [ARG...]");
  LogReplay replay(a[0], EncodingOf(a[1]));
  auto deadline = Clock::now() + std::chrono::milliseconds(Number(a[2]));
  Check check = CheckNamed({a.begin() + 3, a.end()});
  for (;;) {
    bool read = replay.Update();
    Verdict v = read ? check(replay) : Verdict{false, "no log at " + a[0]};
    if (v.ok) return Report(v, replay.Screen());
    if (Clock::now() >= deadline) {
      if (read) v.seen += LastInputs(replay.Log());
      return Report(v, replay.Screen());
    }
    std::this_thread::sleep_for(kPollSlice);
  }
}

// The checks that can be timed, and whether the clock is timed with them.
std::pair<ScreenCheck, bool> TimedCheckNamed(const std::vector<std::string>& a) {
  const std::string& name = a.at(0);
  if (name == "pointer" && a.size() == 3) {
    int row = Number(a[1]), col = Number(a[2]);
    return {[row, col](const ReplayedScreen& s) { return PointerAt(s, row, col); }, false};
  }
  if (name == "page" && a.size() == 2) {
    int n = Number(a[1]);
    return {[n](const ReplayedScreen& s) { return PageShown(s, n); }, true};
  }
  if (name == "menu" && a.size() == 1) return {MenuFrameShown, true};
  Usage("timed takes pointer ROW COL, page N or menu");
}

int Timed(const std::vector<std::string>& a) {
  if (a.size() < 6) Usage("timed LOG ENCODING SENT LATE_MS TIMEOUT_MS CHECK [ARG...]");
  LogReplay replay(a[0], EncodingOf(a[1]));
  Micros sent = LongNumber(a[2]);
  Micros late = LongNumber(a[3]) * 1000;
  auto deadline = Clock::now() + std::chrono::milliseconds(Number(a[4]));
  auto [check, with_clock] = TimedCheckNamed({a.begin() + 5, a.end()});
  ActionTimer timer(sent, check, with_clock);
  bool read = false;
  for (;;) {
    read = replay.Read();
    if (read) {
      while (replay.FeedNext()) {
        if (replay.FedTime() == 0) Usage("the log has no times: strace was run without -ttt");
        timer.AfterWrite(replay.Screen(), replay.FedTime());
      }
      timer.TakeReads(replay.Log().Inputs());
    }
    if (timer.Done() || Clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollSlice);
  }
  if (!read) return Report(Verdict{false, "no log at " + a[0]}, replay.Screen());
  if (timer.HeldBefore()) return Report(Verdict{false, "shown already before the action"}, replay.Screen());
  if (!timer.Timing().shown)
    return Report(Verdict{false, timer.Seen().seen + LastInputs(replay.Log())}, replay.Screen());
  for (const Finding& f : Judge(timer.Timing(), late, with_clock, WallNow()))
    std::cout << f.measure << "\t" << f.result << "\t" << f.text << "\n";
  return 0;
}

int Tick(const std::vector<std::string>& a) {
  if (a.size() != 4) Usage("tick LOG ENCODING TIMEOUT_MS AFTER_MS");
  LogReplay replay(a[0], EncodingOf(a[1]));
  auto deadline = Clock::now() + std::chrono::milliseconds(Number(a[2]));
  Micros after = LongNumber(a[3]) * 1000;
  Micros start = WallNow();
  ClockTicks ticks;
  for (;;) {
    if (replay.Read())
      while (replay.FeedNext()) ticks.AfterWrite(replay.Screen(), replay.FedTime());
    if (ticks.Last() && *ticks.Last() > start) break;
    if (Clock::now() >= deadline) return Report(Verdict{false, "no tick of the clock"}, replay.Screen());
    std::this_thread::sleep_for(kPollSlice / 2);
  }
  Micros wait = *ticks.Last() + after - WallNow();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
  return 0;
}

int Restored(const std::vector<std::string>& a) {
  if (a.size() != 2) Usage("restored LOG ENCODING");
  LogReplay replay(a[0], EncodingOf(a[1]));
  if (!replay.Update()) Usage("cannot read " + a[0]);
  const std::string& output = replay.Log().Output();
  return Report(ModesGivenBack(replay.Screen(), FinalDecModes(output), KeyboardFlagsLeft(output)), replay.Screen());
}

int Colours(const std::vector<std::string>& a) {
  if (a.size() != 6) Usage("colours LOG ENCODING SHOT.ppm WINDOW FORE BACK");
  LogReplay replay(a[0], EncodingOf(a[1]));
  if (!replay.Update()) Usage("cannot read " + a[0]);
  std::string error;
  auto shot = Screenshot::ReadPpm(a[2], &error);
  if (!shot) Usage(error);
  auto window = ParsePixelBox(a[3]);
  auto fore = ParseRgb(a[4]);
  auto back = ParseRgb(a[5]);
  if (!window || !fore || !back) Usage("window x,y,width,height and colours #rrggbb");
  return Report(ThemeColours(replay.Screen(), *shot, CellGeometry(*window), Theme{*fore, *back}), replay.Screen());
}

int Point(const std::vector<std::string>& a) {
  if (a.size() != 3) Usage("point WINDOW ROW COL");
  auto window = ParsePixelBox(a[0]);
  if (!window) Usage("window x,y,width,height");
  CellGeometry cells(*window);
  std::cout << cells.CentreX(Number(a[2])) << " " << cells.CentreY(Number(a[1])) << "\n";
  return 0;
}

int Reads(const std::vector<std::string>& a) {
  if (a.size() != 1) Usage("reads LOG");
  StraceLog log(a[0]);
  if (!log.Update()) Usage("cannot read " + a[0]);
  std::cout << InputsRead(log).size() << "\n";
  return 0;
}

int Dump(const std::vector<std::string>& a) {
  if (a.size() != 2) Usage("dump LOG ENCODING");
  LogReplay replay(a[0], EncodingOf(a[1]));
  if (!replay.Update()) Usage("cannot read " + a[0]);
  std::cout << replay.Screen().Dump();
  return 0;
}

}  // namespace
}  // namespace pavok::compat

int main(int argc, char** argv) {
  using namespace pavok::compat;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) Usage("wait|timed|tick|restored|colours|point|dump|reads ...");
  std::string command = args.front();
  args.erase(args.begin());
  if (command == "wait") return Wait(args);
  if (command == "timed") return Timed(args);
  if (command == "tick") return Tick(args);
  if (command == "restored") return Restored(args);
  if (command == "colours") return Colours(args);
  if (command == "point") return Point(args);
  if (command == "dump") return Dump(args);
  if (command == "reads") return Reads(args);
  Usage("no command " + command);
}

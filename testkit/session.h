// SPDX-License-Identifier: MIT
// The kit's one test session: the script, where the run stands, and how it ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/video_memory.h"
#include "platform/mouse/cursor_overlay.h"
#include "platform/runtime/clock.h"

namespace pavok::kit {

// A date and time as milliseconds of the calendar from 1970, and back.
std::int64_t ClockMs(const LocalTime& t);
LocalTime LocalTimeOf(std::int64_t clock_ms);

struct Step {
  enum class Kind { Bytes, Press, Release, Click, Motion, Wheel, HWheel, Resize, Clock, Elapse, Modifiers, Checkpoint };
  Kind kind = Kind::Bytes;
  std::string bytes;
  int row = 0, col = 0;  // the mouse's cell; Resize: the size
  int button = 0;        // a PAVOK_BUTTON_ bit; Wheel, HWheel: the notches; Modifiers: the bits
  LocalTime time{};
  std::int64_t ms = 0;  // Elapse: the time that passes
  void (*check)(void* data) = nullptr;
  void* data = nullptr;
};

// The screen at one moment, as the user sees it but without the mouse cursor drawn.
struct Snapshot {
  VideoMemory cells;
  CursorOverlay mouse;  // hidden when no terminal mouse driver is there
  TextCursor cursor;
};
Snapshot TakeSnapshot();

// The program ended inside Pavok (through the exit point) with this status.
struct ProgramEnded {
  int status;
};
// The kit stopped a program that did not end.
struct RunStopped {};

struct Session {
  enum class Phase { None, Ready, Running, Done };
  Phase phase = Phase::None;

  std::vector<Step> steps;
  std::size_t next = 0;       // the next step to take
  std::size_t insert_at = 0;  // where a step queued during the run goes
  // Given once the script is used up; nullopt: the end of input.
  std::optional<std::string> end_input = std::string("\x1b");
  bool interactive = false;  // input and output count as the terminal
  // Pavok's clock, in milliseconds of the calendar from 1970 (ClockMs); and the
  // monotonic clock of event times, which only moves forward, at clock and elapse
  // steps.
  std::int64_t clock_ms = ClockMs(LocalTime{1989, 3, 24, 12, 0, 0, 0});
  std::int64_t monotonic_ms = 0;

  // The run.
  int held_buttons = 0;                        // PAVOK_BUTTON_ bits pressed by the script and not released
  int held_modifiers = 0;                      // PAVOK_MOD_ bits of the mouse steps (PavokTestModifiers)
  int rows = kScreenRows, cols = kScreenCols;  // the scripted terminal's size
  // The scripted terminal holds the console's text mode.
  bool Fits() const;
  int polls_after_script = 0;
  int ends_given = 0;
  std::optional<int> exit_status;  // the program reached the exit point
  bool stopped = false;
  std::optional<Snapshot> final;  // the screen as the program left it
};

Session& TheSession();

// What the screen reads see: the console as it is, or after the run the screen the
// program left; nullopt when no test is begun.
struct ScreenView {
  const VideoMemory* cells;
  CursorOverlay mouse;
  TextCursor cursor;
};
std::optional<ScreenView> ViewedScreen();

// The script can take steps: a test is begun and its run not yet over.
bool Scripting();
// Adds a step: at the end before the run, after the step being taken during it.
int Queue(Step step);

}  // namespace pavok::kit

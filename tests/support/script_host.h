// SPDX-License-Identifier: MIT
// The project's scripted runs, a thin C++ layer over the test kit (PAVOKTST.h): the
// program polls, and each poll point with nothing pending takes the next step of a
// script. When the script runs out the program is given Esc, so every scripted run
// ends.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/video_memory.h"
#include "platform/mouse/mouse_driver.h"
#include "platform/runtime/clock.h"

namespace pavok::testing {

struct Step {
  enum class Kind { Bytes, Press, Release, Click, Motion, Clock, Capture };
  Kind kind = Kind::Bytes;
  std::string bytes;  // as the terminal sends them; decoded as one complete read
  int col = 0, row = 0, button = 0;
  LocalTime time;
  std::string name;
};

// Input bytes as a terminal sends them: Keys("\t"), Keys("\x1b[Z") for Shift-Tab.
Step Keys(std::string_view bytes);
// SGR mouse reports, cells from 1; button 0 left, 1 middle, 2 right.
Step Press(int col, int row, int button = 0);
Step Release(int col, int row, int button = 0);
Step Motion(int col, int row);
// Press and release in one read.
Step Click(int col, int row, int button = 0);
// The clock reads `time` (whole seconds) from this step on.
Step ClockAt(LocalTime time);
// Records the screen under `name` when the program polls with nothing pending.
Step Capture(std::string name);

struct MouseCursor {
  bool visible = false;
  int row = 1, col = 1;
};

// A screen as the user sees it: 25 rows of 80 characters in UTF-8, the mouse cursor
// not applied; plus the cells, the mouse cursor and the text cursor.
struct Screen {
  std::array<std::string, 25> rows;
  VideoMemory cells;
  MouseCursor mouse;
  int cursor_row = 1, cursor_col = 1;
  // Cell attribute, rows and columns from 1.
  std::uint8_t attr(int row, int col) const { return cells.at(row, col).attr; }
};

struct Options {
  bool terminal_mouse = true;     // install the terminal mouse driver
  MouseDriver* driver = nullptr;  // or this one instead (terminal_mouse ignored)
  bool interactive = false;       // input and output count as the terminal
  LocalTime start_time{1989, 3, 24, 12, 0, 0, 0};
  std::string interpreter{};  // run when COMSPEC is unset; empty: the default
};

struct Run {
  bool ended = false;  // the program left through EndProgram or FatalStop
  int status = -1;
  Screen final;  // the screen as the program ended
  std::map<std::string, Screen> captures;
  int exhausted_polls = 0;  // end inputs given after the script ran out
};

// Runs `program` (for example the demo from start-up) against the script on a fresh
// console. Fails with an exception if the program has not ended after the script
// ran out and many Esc keys were given.
Run RunScript(const std::vector<Step>& steps, void (*program)(), const Options& options = {});

// Row `row` (from 1) of the screen as UTF-8, for expectations.
std::string RowOf(const Screen& screen, int row);

}  // namespace pavok::testing

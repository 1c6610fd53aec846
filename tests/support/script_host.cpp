// SPDX-License-Identifier: MIT
#include "support/script_host.h"

#include <deque>
#include <stdexcept>

#include "PAVOKTST.h"
#include "platform/mouse/buttons.h"
#include "platform/runtime/driver_vector.h"
#include "platform/runtime/system.h"
#include "testkit/session.h"

namespace pavok::testing {
namespace {

// The script's button (0 left, 1 middle, 2 right, as SGR numbers them) as a bit.
int BitOfScriptButton(int button) { return BitOf(ButtonOfCode(button)); }

// Counts the bytes that start a character, skipping UTF-8 continuation bytes (binary 10xxxxxx). A
// frame glyph such as "║" is three bytes but counts once. The text must be valid UTF-8 for this to
// hold.
int CodePoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The screen through the kit's reads, rows padded back to 80 characters.
Screen ReadScreen() {
  Screen screen;
  char text[PAVOK_TEST_ROW_SIZE];
  for (int row = 1; row <= kScreenRows; ++row) {
    if (PavokTestRow(row, text, sizeof text, PAVOK_TEST_UTF8) < 0) throw std::logic_error("PavokTestRow failed");
    std::string& line = screen.rows[static_cast<std::size_t>(row - 1)];
    line = text;
    // The padding is counted in characters, not bytes: a full row with a "║" at each end is 84
    // bytes but 80 characters, and so gets no blanks.
    line.append(static_cast<std::size_t>(kScreenCols - CodePoints(line)), ' ');
    for (int col = 1; col <= kScreenCols; ++col) {
      Cell& cell = screen.cells.at(row, col);
      PavokTestCell(row, col, &cell.ch, &cell.attr);
    }
  }
  screen.mouse.visible = PavokTestMouseCursor(&screen.mouse.row, &screen.mouse.col) == 1;
  const auto view = kit::ViewedScreen();
  screen.cursor_row = view->cursor.row;
  screen.cursor_col = view->cursor.col;
  return screen;
}

// What a checkpoint's callback needs, passed through the kit as an untyped pointer. It must stay
// at its address until the run is over.
struct Capturing {
  Run* run;
  std::string name;
};

// Runs in the middle of the program's run, when the script gets to the checkpoint. A name used
// twice keeps the later screen.
void CaptureScreen(void* data) {
  auto* capture = static_cast<Capturing*>(data);
  capture->run->captures[capture->name] = ReadScreen();
}

// The kit runs a function that returns a status, while a test's program returns nothing. This
// pointer bridges the two, so it must be set before the kit calls RunProgram.
void (*running)() = nullptr;
int RunProgram() {
  running();
  return 0;
}

// Turns a refused step into an exception, so that a test cannot go on with part of its script
// missing.
void Check(int status, const char* what) {
  if (status != PAVOK_TEST_OK) throw std::invalid_argument(std::string("the kit refused ") + what);
}

// Hands one step to the kit. Steps are written column first, the kit's calls take the row first.
void Queue(const Step& step, Run& run, std::deque<Capturing>& captures) {
  switch (step.kind) {
    case Step::Kind::Bytes: Check(PavokTestKeys(step.bytes.c_str()), "keys"); break;
    case Step::Kind::Press: Check(PavokTestPress(step.row, step.col, BitOfScriptButton(step.button)), "a press"); break;
    case Step::Kind::Release:
      Check(PavokTestRelease(step.row, step.col, BitOfScriptButton(step.button)), "a release");
      break;
    case Step::Kind::Click: Check(PavokTestClick(step.row, step.col, BitOfScriptButton(step.button)), "a click"); break;
    case Step::Kind::Motion: Check(PavokTestMotion(step.row, step.col), "motion"); break;
    case Step::Kind::Clock: {
      const LocalTime& t = step.time;
      // Refused rather than dropped, so a test cannot rely on a fraction that the kit never gets.
      if (t.hundredths != 0) throw std::invalid_argument("the kit's clock steps are whole seconds");
      Check(PavokTestClock(t.year, t.month, t.day, t.hour, t.minute, t.second), "a clock step");
      break;
    }
    case Step::Kind::Capture:
      // Stored first, then pointed to: adding to the end of a deque leaves its earlier elements
      // where they are, which a growing vector would not.
      captures.push_back(Capturing{&run, step.name});
      Check(PavokTestCheckpoint(&CaptureScreen, &captures.back()), "a checkpoint");
      break;
  }
}

}  // namespace

Step Keys(std::string_view bytes) { return Step{Step::Kind::Bytes, std::string(bytes), 0, 0, 0, {}, {}}; }
Step Press(int col, int row, int button) { return Step{Step::Kind::Press, {}, col, row, button, {}, {}}; }
Step Release(int col, int row, int button) { return Step{Step::Kind::Release, {}, col, row, button, {}, {}}; }
Step Motion(int col, int row) { return Step{Step::Kind::Motion, {}, col, row, 0, {}, {}}; }
Step Click(int col, int row, int button) { return Step{Step::Kind::Click, {}, col, row, button, {}, {}}; }
Step ClockAt(LocalTime time) { return Step{Step::Kind::Clock, {}, 0, 0, 0, time, {}}; }
Step Capture(std::string name) { return Step{Step::Kind::Capture, {}, 0, 0, 0, {}, std::move(name)}; }

// Opens a kit session, sets up the machine, queues the whole script and only then runs the
// program. Whichever way it leaves, the session is closed.
Run RunScript(const std::vector<Step>& steps, void (*program)(), const Options& options) {
  Run run;
  std::deque<Capturing> captures;  // stays put while the kit holds pointers into it
  PavokTestBegin();
  try {
    // Queued ahead of the test's own steps, so the program starts at a known time.
    Queue(ClockAt(options.start_time), run, captures);
    if (!options.interpreter.empty()) SetDefaultInterpreter(options.interpreter);
    // A driver of the test's own takes the place of the terminal mouse, which is stopped first.
    // Without one, the terminal mouse is stopped only if the options turn it off.
    if (options.driver) {
      StopTerminalMouse();
      InstallMouseDriver(options.driver);
    } else if (!options.terminal_mouse) {
      StopTerminalMouse();
    }
    kit::TheSession().interactive = options.interactive;
    for (const Step& step : steps) Queue(step, run, captures);
    running = program;
    int status = -1;
    const int outcome = PavokTestRun(&RunProgram, &status);
    if (outcome == PAVOK_TEST_STOPPED) throw std::runtime_error("the script ran out and the program did not end");
    if (outcome == PAVOK_TEST_ERROR) throw std::logic_error("the kit refused the run");
    run.ended = outcome == PAVOK_TEST_EXITED;
    // The status counts only if the program exited; any other outcome that gets this far leaves
    // -1.
    run.status = run.ended ? status : -1;
    // Read while the session is still open, since the screen is the session's.
    run.final = ReadScreen();
    run.exhausted_polls = PavokTestEndsGiven();
  } catch (...) {
    // Closes the session for a failed run too, then passes the same exception on to the test.
    PavokTestEnd();
    throw;
  }
  PavokTestEnd();
  return run;
}

// Rows count from 1. Row 0 or one past the last throws out_of_range, as at() checks the index.
std::string RowOf(const Screen& screen, int row) { return screen.rows.at(static_cast<std::size_t>(row - 1)); }

}  // namespace pavok::testing

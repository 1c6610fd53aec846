#include "support/script_host.h"

#include <memory>
#include <stdexcept>

#include "platform/runtime/console_calls.h"
#include "platform/runtime/platform_state.h"
#include "platform/console/cp437.h"
#include "platform/runtime/host.h"
#include "platform/terminal/input_decoder.h"
#include "platform/runtime/system.h"
#include "platform/mouse/terminal_mouse.h"
#include "platform/runtime/driver_vector.h"
#include "support/process_state.h"

namespace pavok::testing {
namespace {

// Polls allowed after the script ran out before the run counts as hung.
constexpr int kExhaustedPollLimit = 100000;
// Polls that mouse reports may sit unread before the script goes on without them
// (a prompt that reads only keys never reads the mouse).
constexpr int kUnreadMousePolls = 1000;

struct ProgramEnded {
  int status;
};

LocalTime script_time;
LocalTime ScriptTime() { return script_time; }

void ThrowOnExit(int status) { throw ProgramEnded{status}; }

Screen Snapshot() {
  Screen screen;
  screen.cells = ScreenMemory();
  for (int row = 1; row <= kScreenRows; ++row) screen.rows[row - 1] = Utf8FromCp437(screen.cells.RowText(row));
  if (TerminalMouse()) screen.mouse = TerminalMouse()->Overlay();
  TextCursor cursor = CursorPosition();
  screen.cursor_row = cursor.row;
  screen.cursor_col = cursor.col;
  return screen;
}

class ScriptHost final : public Host {
 public:
  ScriptHost(const std::vector<Step>& steps, Run& run, bool interactive)
      : steps_(steps), run_(run), interactive_(interactive) {}

  void Poll(bool) override {
    if (!Keyboard().Empty() || MouseStillBeingRead()) return;
    if (next_ < steps_.size()) {
      Take(steps_[next_++]);
      return;
    }
    if (++run_.exhausted_polls > kExhaustedPollLimit)
      throw std::runtime_error("the script ran out and the program did not end");
    Decoder().Feed("\x1b");
    Decoder().Expire();
  }
  // A program waiting for events takes the script's next step the same way.
  void WaitForInput(std::int64_t) override {
    if (!InputReady()) Poll(true);
  }
  bool Interactive() const override { return interactive_; }
  void Pause(int) override {}
  bool End() override {
    if (ended_) return true;
    ended_ = true;
    run_.final = Snapshot();
    return true;
  }

 private:
  void Take(const Step& step) {
    switch (step.kind) {
      case Step::Kind::Bytes:
        Decoder().Feed(step.bytes);
        Decoder().Expire();
        break;
      case Step::Kind::Clock:
        script_time = step.time;
        break;
      case Step::Kind::Capture:
        run_.captures[step.name] = Snapshot();
        break;
    }
  }

  // Reports wait to be read while the program keeps taking them.
  bool MouseStillBeingRead() {
    std::size_t queued = TerminalMouse() ? TerminalMouse()->QueuedReports() : 0;
    if (queued == 0 || queued != last_queued_) {
      last_queued_ = queued;
      unread_polls_ = 0;
      return queued > 0;
    }
    return ++unread_polls_ < kUnreadMousePolls;
  }

  const std::vector<Step>& steps_;
  std::size_t last_queued_ = 0;
  int unread_polls_ = 0;
  Run& run_;
  bool interactive_;
  std::size_t next_ = 0;
  bool ended_ = false;
};

std::string Sgr(int button, int col, int row, char final) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) + final;
}

}  // namespace

Step Keys(std::string_view bytes) { return Step{Step::Kind::Bytes, std::string(bytes), {}, {}}; }
Step Press(int col, int row, int button) { return Keys(Sgr(button, col, row, 'M')); }
Step Release(int col, int row, int button) { return Keys(Sgr(button, col, row, 'm')); }
Step Motion(int col, int row) { return Keys(Sgr(35, col, row, 'M')); }
Step Click(int col, int row, int button) {
  return Keys(Sgr(button, col, row, 'M') + Sgr(button, col, row, 'm'));
}
Step ClockAt(LocalTime time) { return Step{Step::Kind::Clock, {}, time, {}}; }
Step Capture(std::string name) { return Step{Step::Kind::Capture, {}, {}, std::move(name)}; }

Run RunScript(const std::vector<Step>& steps, void (*program)(), const Options& options) {
  Run run;
  ResetProcessState();
  script_time = options.start_time;
  SetTimeSource(&ScriptTime);
  SetExitHandler(&ThrowOnExit);
  if (!options.interpreter.empty()) SetDefaultInterpreter(options.interpreter);
  if (options.driver) {
    InstallMouseDriver(options.driver);
  } else if (options.terminal_mouse) {
    StartTerminalMouse();
  }
  SetHost(std::make_unique<ScriptHost>(steps, run, options.interactive));
  try {
    program();
  } catch (const ProgramEnded& end) {
    run.ended = true;
    run.status = end.status;
  } catch (...) {
    ResetProcessState();
    throw;
  }
  ResetProcessState();
  return run;
}

std::string RowOf(const Screen& screen, int row) { return screen.rows.at(static_cast<std::size_t>(row - 1)); }

}  // namespace pavok::testing

// SPDX-License-Identifier: MIT
#include "testkit/script_host.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "PAVOKEVT.h"
#include "platform/mouse/buttons.h"
#include "platform/runtime/platform_state.h"
#include "platform/terminal/input_decoder.h"

namespace pavok::kit {
namespace {

// Poll points allowed once the script is used up before the program counts as hung.
constexpr int kPollsAfterScript = 10000;
// Polls that input may sit untaken before the script goes on without it (a prompt
// that reads only keys never reads the mouse).
constexpr int kUnreadPolls = 1000;

// The SGR code of a button's bit (PAVOK_BUTTON_*), the side buttons too.
int SgrCode(int button) {
  switch (button) {
    case PAVOK_BUTTON_FOURTH: return CodeOf(MouseReport::Button::Fourth);
    case PAVOK_BUTTON_FIFTH: return CodeOf(MouseReport::Button::Fifth);
    default: return CodeOf(ButtonOfBit(button));
  }
}

// A report with the modifier keys held added to its code (Shift 4, Alt 8, Ctrl 16).
std::string Sgr(int code, int modifiers, int row, int col, char final) {
  return "\x1b[<" + std::to_string(code + (modifiers << 2)) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         final;
}

// A drag reports the first button held, as terminals do.
int MotionCode(int held) {
  for (int button :
       {PAVOK_BUTTON_LEFT, PAVOK_BUTTON_MIDDLE, PAVOK_BUTTON_RIGHT, PAVOK_BUTTON_FOURTH, PAVOK_BUTTON_FIFTH})
    if (held & button) return kMotionCode + SgrCode(button);
  return kMotionCode + CodeOf(MouseReport::Button::None);
}

// Wheel notches as reports: `first` the code of the way up (or left), the next that
// of down (or right).
std::string Notches(int first, int notches, int modifiers, int row, int col) {
  const std::string report = Sgr(notches < 0 ? first : first + 1, modifiers, row, col, 'M');
  std::string reports;
  // The count is in range: PavokTestWheel and PavokTestHWheel check it.
  for (int n = 0; n < std::abs(notches); ++n) reports += report;
  return reports;
}

}  // namespace

// The program was ended or stopped, and went on (a catch-all of its own): it is
// ended again, as a process would have been.
void ScriptHost::ThrowIfOver() const {
  if (session_.exit_status) throw ProgramEnded{*session_.exit_status};
  if (session_.stopped) throw RunStopped{};
}

HostNews ScriptHost::Poll(bool) {
  ready_.KeepReadable();
  TakeStep();
  return TakeNews();
}

HostNews ScriptHost::TakeNews() {
  const HostNews news = news_;
  news_ = HostNews::kNone;
  return news;
}

void ScriptHost::TakeStep() {
  ThrowIfOver();
  // A person acts on a program that is already waiting: the script starts at the
  // second poll point, once the program's loop has begun (and asked the mouse).
  if (!started_) {
    started_ = true;
    return;
  }
  // The rest of a step's read goes in first; the polls it takes are the step's.
  if (feed_.Busy()) {
    feed_.Feed();
    return;
  }
  CountPollAfterScript();
  if (InputPending()) return;
  Advance();
  feed_.Feed();
}

void ScriptHost::CountPollAfterScript() {
  if (feed_.Busy() || session_.next < session_.steps.size()) return;
  if (++session_.polls_after_script > kPollsAfterScript)
    StopRun(session_.end_input ? "it did not end on the end input" : "it was told of the end of input and did not end");
}

HostNews ScriptHost::WaitForInput(std::int64_t timeout_ns) {
  ThrowIfOver();
  ready_.KeepReadable();
  // A wait that finds input there counts as a poll: a program that leaves it there,
  // or goes on after the hang-up it was told of, is still stopped.
  if (InputReady()) {
    CountPollAfterScript();
    return TakeNews();
  }
  if (timeout_ns == 0) {
    TakeStep();
    return TakeNews();
  }
  std::optional<std::int64_t> deadline;
  if (timeout_ns > 0) deadline = session_.clock_ms + timeout_ns / 1000000;
  while (!InputReady() && news_ == HostNews::kNone) {
    if (deadline && session_.clock_ms >= *deadline) break;
    TakeStep();
  }
  return TakeNews();
}

void ScriptHost::DiscardInput() {
  feed_.Drop();
  held_.Drop();
  Host::DiscardInput();
}

bool ScriptHost::End() {
  if (!session_.final) session_.final = TakeSnapshot();
  return true;
}

// Input waits for the program while it keeps taking it; input it leaves alone for
// kUnreadPolls polls no longer holds the script up.
bool ScriptHost::InputPending() {
  const PlatformState& platform = Platform();
  Pending now;
  now.keys = platform.keys.Size();
  if (platform.events_wanted) now.events = platform.events.Size();
  if (TerminalMouse()) now.reports = TerminalMouse()->QueuedReports();
  now.notices = platform.hung_up || platform.resize_notice.has_value();
  if (!now.Any() || now != last_) {
    last_ = now;
    unread_polls_ = 0;
    return now.Any();
  }
  return ++unread_polls_ < kUnreadPolls;
}

void ScriptHost::Advance() {
  Session& s = session_;
  if (s.next >= s.steps.size()) {
    GiveEnd();
    return;
  }
  // A copy: a checkpoint may queue steps, and the vector moves.
  const Step step = s.steps[s.next++];
  s.insert_at = s.next;
  Take(step);
}

void ScriptHost::GiveEnd() {
  Session& s = session_;
  if (!s.end_input) {
    news_ = HostNews::kInputEnded;
    return;
  }
  if (s.end_input->empty()) StopRun("it asked for more input after the script");
  ++s.ends_given;
  Input(*s.end_input);
}

void ScriptHost::Take(const Step& step) {
  Session& s = session_;
  const int mods = s.held_modifiers;
  switch (step.kind) {
    case Step::Kind::Bytes: Input(step.bytes); break;
    case Step::Kind::Press:
      s.held_buttons |= step.button;
      Input(Sgr(SgrCode(step.button), mods, step.row, step.col, 'M'));
      break;
    case Step::Kind::Release:
      s.held_buttons &= ~step.button;
      Input(Sgr(SgrCode(step.button), mods, step.row, step.col, 'm'));
      break;
    case Step::Kind::Click:
      s.held_buttons &= ~step.button;
      Input(Sgr(SgrCode(step.button), mods, step.row, step.col, 'M') +
            Sgr(SgrCode(step.button), mods, step.row, step.col, 'm'));
      break;
    case Step::Kind::Motion: Input(Sgr(MotionCode(s.held_buttons), mods, step.row, step.col, 'M')); break;
    case Step::Kind::Wheel: Input(Notches(kWheelCode, step.button, mods, step.row, step.col)); break;
    case Step::Kind::HWheel: Input(Notches(kSideWheelCode, step.button, mods, step.row, step.col)); break;
    case Step::Kind::Resize: ReportSize(step.row, step.col); break;
    case Step::Kind::Clock: {
      // Setting the clock back moves no monotonic time.
      const std::int64_t to = ClockMs(step.time);
      if (to > s.clock_ms) s.monotonic_ms += to - s.clock_ms;
      s.clock_ms = to;
      break;
    }
    case Step::Kind::Elapse:
      s.clock_ms += step.ms;
      s.monotonic_ms += step.ms;
      break;
    case Step::Kind::Modifiers: s.held_modifiers = step.button; break;
    case Step::Kind::Checkpoint: step.check(step.data); break;
  }
}

void ScriptHost::Input(std::string_view bytes) {
  if (session_.Fits()) {
    feed_.Add(bytes);
    return;
  }
  if (!held_.Hold(bytes)) return;
  // A lone Esc at the notice: what was held up to it is the program's now, and the
  // program decides (by default the Esc is one of its keys).
  feed_.Add(held_.Release());
  if (news_ == HostNews::kNone) news_ = HostNews::kEscAtNotice;
}

// As a terminal host reports a change of size to a program that takes events; what
// came while the screen did not fit is taken in once it fits, in order.
void ScriptHost::ReportSize(int rows, int cols) {
  if (rows == session_.rows && cols == session_.cols) return;
  const bool fitted = session_.Fits();
  session_.rows = rows;
  session_.cols = cols;
  if (session_.Fits() && !fitted) feed_.Add(held_.Release());
  ReportResize(rows, cols, session_.Fits());
}

void ScriptHost::StopRun(const char* why) {
  Session& s = session_;
  s.stopped = true;
  if (!s.final) s.final = TakeSnapshot();
  std::fprintf(stderr,
               "PavokTestRun: the program was stopped: %s (the script used up, the end input given %d times, "
               "%d polls since)\n",
               why, s.ends_given, s.polls_after_script);
  throw RunStopped{};
}

}  // namespace pavok::kit

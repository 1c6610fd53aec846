// SPDX-License-Identifier: MIT
#include "testkit/session.h"

#include <time.h>

#include "PAVOKTST.h"
#include "platform/runtime/console_calls.h"
#include "platform/runtime/platform_state.h"

namespace pavok::kit {

// Converts between calendar fields and clock milliseconds, and reads or changes the one session
// according to its phase. Steps enter through Queue, which refuses them outside Ready and Running;
// once Done, ViewedScreen prefers the stored final snapshot to the live console.
std::int64_t ClockMs(const LocalTime& t) {
  tm fields = CalendarFields(t);
  // timegm reads the fields as UTC, so no time zone or daylight saving shifts the result.
  return static_cast<std::int64_t>(timegm(&fields)) * 1000 + t.hundredths * 10;
}

LocalTime LocalTimeOf(std::int64_t clock_ms) {
  // Floored: years before 1970 are negative.
  std::int64_t seconds = clock_ms / 1000;
  std::int64_t ms = clock_ms % 1000;
  // Division truncates toward zero: -1 gives 0 s and -1 ms, which the borrow turns into -1 s and
  // 999 ms.
  if (ms < 0) {
    ms += 1000;
    --seconds;
  }
  const auto whole = static_cast<time_t>(seconds);
  tm fields{};
  gmtime_r(&whole, &fields);
  return LocalTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,           fields.tm_hour,
                   fields.tm_min,         fields.tm_sec,     static_cast<int>(ms / 10)};
}

bool Session::Fits() const {
  const ScreenSize mode = ScreenMemory().Size();
  return rows >= mode.rows && cols >= mode.cols;
}

Session& TheSession() {
  static Session session;
  return session;
}

Snapshot TakeSnapshot() {
  Snapshot shot;
  shot.cells = ScreenMemory();
  if (TerminalMouse()) shot.mouse = TerminalMouse()->Overlay();
  shot.cursor = CursorPosition();
  return shot;
}

std::optional<ScreenView> ViewedScreen() {
  const Session& s = TheSession();
  if (s.phase == Session::Phase::None) return std::nullopt;
  // The view borrows the cells, so it is good only while the session keeps this snapshot.
  if (s.phase == Session::Phase::Done && s.final) return ScreenView{&s.final->cells, s.final->mouse, s.final->cursor};
  return ScreenView{&ScreenMemory(), TerminalMouse() ? TerminalMouse()->Overlay() : CursorOverlay{}, CursorPosition()};
}

bool Scripting() {
  const Session::Phase phase = TheSession().phase;
  return phase == Session::Phase::Ready || phase == Session::Phase::Running;
}

int Queue(Step step) {
  Session& s = TheSession();
  if (!Scripting()) return PAVOK_TEST_ERROR;
  if (s.phase == Session::Phase::Running) {
    // After the step at index 4 is taken, insert_at is 5: two steps queued by its checkpoint land
    // at 5 and 6, in call order, ahead of the remaining script.
    s.steps.insert(s.steps.begin() + static_cast<std::ptrdiff_t>(s.insert_at++), std::move(step));
  } else {
    s.steps.push_back(std::move(step));
  }
  return PAVOK_TEST_OK;
}

}  // namespace pavok::kit

// SPDX-License-Identifier: MIT
// PAVOKTST.h: the script's steps.
#include <time.h>

#include <string>

#include "PAVOKTST.h"
#include "testkit/session.h"

namespace pavok::kit {
namespace {

using Kind = Step::Kind;

// The largest row or column a terminal's mouse report carries, and the most wheel
// notches one step takes.
constexpr int kMaxCell = 32767;
constexpr int kMaxNotches = 10000;

bool IsCell(int row, int col) { return row >= 1 && row <= kMaxCell && col >= 1 && col <= kMaxCell; }

bool IsButton(int button) {
  return button == PAVOK_BUTTON_LEFT || button == PAVOK_BUTTON_RIGHT || button == PAVOK_BUTTON_MIDDLE;
}

int Mouse(Kind kind, int row, int col, int button) {
  if (!IsCell(row, col)) return PAVOK_TEST_ERROR;
  Step step;
  step.kind = kind;
  step.row = row;
  step.col = col;
  step.button = button;
  return Queue(std::move(step));
}

int Button(Kind kind, int row, int col, int button) {
  return IsButton(button) ? Mouse(kind, row, col, button) : PAVOK_TEST_ERROR;
}

// A date and time that exist: the calendar would move 02-30 to 03-02.
bool IsTime(const LocalTime& t) {
  // Four digits of year, as the date text shows it.
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.hour > 23 ||
      t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return false;
  tm fields{};
  fields.tm_year = t.year - 1900;
  fields.tm_mon = t.month - 1;
  fields.tm_mday = t.day;
  const time_t seconds = timegm(&fields);
  tm back{};
  gmtime_r(&seconds, &back);
  return back.tm_mday == t.day && back.tm_mon == t.month - 1;
}

}  // namespace
}  // namespace pavok::kit

using pavok::kit::Kind;
using pavok::kit::Step;

extern "C" int PavokTestKeys(const char* bytes) {
  if (!bytes) return PAVOK_TEST_ERROR;
  Step step;
  step.bytes = bytes;
  return pavok::kit::Queue(std::move(step));
}

extern "C" int PavokTestPress(int row, int col, int button) {
  return pavok::kit::Button(Kind::Press, row, col, button);
}
extern "C" int PavokTestRelease(int row, int col, int button) {
  return pavok::kit::Button(Kind::Release, row, col, button);
}
extern "C" int PavokTestClick(int row, int col, int button) {
  return pavok::kit::Button(Kind::Click, row, col, button);
}
extern "C" int PavokTestMotion(int row, int col) { return pavok::kit::Mouse(Kind::Motion, row, col, 0); }

extern "C" int PavokTestWheel(int row, int col, int notches) {
  using pavok::kit::kMaxNotches;
  if (notches == 0 || notches < -kMaxNotches || notches > kMaxNotches) return PAVOK_TEST_ERROR;
  return pavok::kit::Mouse(Kind::Wheel, row, col, notches);
}

extern "C" int PavokTestResize(int rows, int cols) {
  if (!pavok::kit::IsCell(rows, cols)) return PAVOK_TEST_ERROR;
  Step step;
  step.kind = Kind::Resize;
  step.row = rows;
  step.col = cols;
  return pavok::kit::Queue(std::move(step));
}

extern "C" int PavokTestClock(int year, int month, int day, int hour, int minute, int second) {
  const pavok::LocalTime time{year, month, day, hour, minute, second, 0};
  if (!pavok::kit::IsTime(time)) return PAVOK_TEST_ERROR;
  pavok::kit::Session& s = pavok::kit::TheSession();
  // Before any other step: the time the program starts with.
  if (s.phase == pavok::kit::Session::Phase::Ready && s.steps.empty()) {
    s.time = time;
    return PAVOK_TEST_OK;
  }
  Step step;
  step.kind = Kind::Clock;
  step.time = time;
  return pavok::kit::Queue(std::move(step));
}

extern "C" int PavokTestCheckpoint(void (*check)(void* data), void* data) {
  if (!check) return PAVOK_TEST_ERROR;
  Step step;
  step.kind = Kind::Checkpoint;
  step.check = check;
  step.data = data;
  return pavok::kit::Queue(std::move(step));
}

extern "C" int PavokTestEndWith(const char* bytes) {
  if (!pavok::kit::Scripting()) return PAVOK_TEST_ERROR;
  pavok::kit::TheSession().end_input = bytes ? std::optional<std::string>(bytes) : std::nullopt;
  return PAVOK_TEST_OK;
}

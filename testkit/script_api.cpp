// SPDX-License-Identifier: MIT
// PAVOKTST.h: the script's steps.
#include <time.h>

#include <climits>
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

// The most time one elapse step lets pass: a day.
constexpr int kMaxElapse = 24 * 60 * 60 * 1000;
constexpr int kAllModifiers = PAVOK_MOD_SHIFT | PAVOK_MOD_ALT | PAVOK_MOD_CTRL;

bool IsButton(int button) {
  switch (button) {
    case PAVOK_BUTTON_LEFT:
    case PAVOK_BUTTON_RIGHT:
    case PAVOK_BUTTON_MIDDLE:
    case PAVOK_BUTTON_FOURTH:
    case PAVOK_BUTTON_FIFTH: return true;
    default: return false;
  }
}

// What xterm sends for an extended key with modifiers: CSI 1;m and the key's final
// character, or CSI n;m ~ (m is 1 plus the PAVOK_MOD_ bits); without modifiers the
// plain forms, SS3 for F1 to F4. Empty for a key it has no sequence for.
std::string XtermKey(int scan, int modifiers) {
  struct Form {
    int scan;
    int number;  // 0: a final character of its own
    char final;
  };
  static constexpr Form kForms[] = {
      {PAVOK_SCAN_UP, 0, 'A'},   {PAVOK_SCAN_DOWN, 0, 'B'}, {PAVOK_SCAN_RIGHT, 0, 'C'}, {PAVOK_SCAN_LEFT, 0, 'D'},
      {PAVOK_SCAN_HOME, 0, 'H'}, {PAVOK_SCAN_END, 0, 'F'},  {PAVOK_SCAN_F1, 0, 'P'},    {PAVOK_SCAN_F2, 0, 'Q'},
      {PAVOK_SCAN_F3, 0, 'R'},   {PAVOK_SCAN_F4, 0, 'S'},   {PAVOK_SCAN_INS, 2, '~'},   {PAVOK_SCAN_DEL, 3, '~'},
      {PAVOK_SCAN_PGUP, 5, '~'}, {PAVOK_SCAN_PGDN, 6, '~'}, {PAVOK_SCAN_F5, 15, '~'},   {PAVOK_SCAN_F6, 17, '~'},
      {PAVOK_SCAN_F7, 18, '~'},  {PAVOK_SCAN_F8, 19, '~'},  {PAVOK_SCAN_F9, 20, '~'},   {PAVOK_SCAN_F10, 21, '~'},
      {PAVOK_SCAN_F11, 23, '~'}, {PAVOK_SCAN_F12, 24, '~'},
  };
  // Codes above 127 are char constants (PAVOKKEY.h): the PC's number or the constant.
  if (scan < SCHAR_MIN || scan > UCHAR_MAX) return {};
  for (const Form& form : kForms) {
    if (static_cast<unsigned char>(form.scan) != static_cast<unsigned char>(scan)) continue;
    const bool function_key = form.final >= 'P' && form.final <= 'S';
    if (modifiers == 0) {
      if (form.number != 0) return "\x1b[" + std::to_string(form.number) + "~";
      return std::string(function_key ? "\x1bO" : "\x1b[") + form.final;
    }
    return "\x1b[" + std::to_string(form.number != 0 ? form.number : 1) + ";" + std::to_string(1 + modifiers) +
           form.final;
  }
  return {};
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

int Notches(Kind kind, int row, int col, int notches) {
  if (notches == 0 || notches < -kMaxNotches || notches > kMaxNotches) return PAVOK_TEST_ERROR;
  return Mouse(kind, row, col, notches);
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
  return pavok::kit::Notches(Kind::Wheel, row, col, notches);
}
extern "C" int PavokTestHWheel(int row, int col, int notches) {
  return pavok::kit::Notches(Kind::HWheel, row, col, notches);
}

extern "C" int PavokTestModifiers(int modifiers) {
  if ((modifiers & ~pavok::kit::kAllModifiers) != 0) return PAVOK_TEST_ERROR;
  Step step;
  step.kind = Kind::Modifiers;
  step.button = modifiers;
  return pavok::kit::Queue(std::move(step));
}

extern "C" int PavokTestKey(int scan, int modifiers) {
  if ((modifiers & ~pavok::kit::kAllModifiers) != 0) return PAVOK_TEST_ERROR;
  Step step;
  step.bytes = pavok::kit::XtermKey(scan, modifiers);
  if (step.bytes.empty()) return PAVOK_TEST_ERROR;
  return pavok::kit::Queue(std::move(step));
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
    s.clock_ms = pavok::kit::ClockMs(time);
    return PAVOK_TEST_OK;
  }
  Step step;
  step.kind = Kind::Clock;
  step.time = time;
  return pavok::kit::Queue(std::move(step));
}

extern "C" int PavokTestElapse(int ms) {
  if (ms < 1 || ms > pavok::kit::kMaxElapse) return PAVOK_TEST_ERROR;
  Step step;
  step.kind = Kind::Elapse;
  step.ms = ms;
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

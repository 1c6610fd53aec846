// SPDX-License-Identifier: MIT
#include "platform/runtime/clock.h"

#include <time.h>

#include "platform/runtime/platform_state.h"

namespace pavok {
namespace {

constexpr std::int64_t kNsPerSecond = 1000000000;

LocalTime SystemNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  // tm counts years from 1900 and months from 0. The division cuts to whole hundredths, 0 to 99,
  // so 0.499999999 s gives 49 and still rounds down, in step with ShownSecond.
  return LocalTime{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   static_cast<int>(ts.tv_nsec / 10000000)};
}

// The instant to the nearest second. The carry runs through the calendar, so
// 23:59:59.60 on the last day of a year gives midnight of the next one.
tm Rounded(const LocalTime& t) {
  tm fields = CalendarFields(t);
  // This can leave 60 in the seconds; timegm accepts that and carries it on.
  fields.tm_sec += t.hundredths >= 50 ? 1 : 0;
  // Calendar arithmetic only: the fields are already local time.
  time_t seconds = timegm(&fields);
  tm out{};
  gmtime_r(&seconds, &out);
  return out;
}

std::string TwoDigits(int n) {
  // Keeps the last two digits of a number that must not be negative: 7 gives "07", 123 gives "23".
  char text[3] = {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10), 0};
  return text;
}

}  // namespace

std::tm CalendarFields(const LocalTime& t) {
  std::tm fields{};
  fields.tm_year = t.year - 1900;
  fields.tm_mon = t.month - 1;
  fields.tm_mday = t.day;
  fields.tm_hour = t.hour;
  fields.tm_min = t.minute;
  fields.tm_sec = t.second;
  return fields;
}

void SetTimeSource(TimeSource s) { Platform().time_source = s; }

LocalTime Now() {
  // Counted for a replaced source too; RealtimeNs and the monotonic clocks leave the count alone.
  ++Platform().clock_reads;
  const TimeSource source = Platform().time_source;
  return source ? source() : SystemNow();
}

std::string DateText(const LocalTime& instant) {
  tm t = Rounded(instant);
  // Four digits at most, as the text has room for two pairs: 1989 is written as 19 and 89.
  int year = (t.tm_year + 1900) % 10000;
  return TwoDigits(t.tm_mon + 1) + "-" + TwoDigits(t.tm_mday) + "-" + TwoDigits(year / 100) + TwoDigits(year % 100);
}

std::string TimeText(const LocalTime& instant) {
  tm t = Rounded(instant);
  return TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec);
}

std::string DateText() { return DateText(Now()); }
std::string TimeText() { return TimeText(Now()); }

std::int64_t RealtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec * kNsPerSecond + ts.tv_nsec;
}

std::int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * kNsPerSecond + ts.tv_nsec;
}

void SetMonotonicSource(MonotonicSource source) { Platform().monotonic_source = source; }

std::int64_t MonotonicMs() {
  const MonotonicSource source = Platform().monotonic_source;
  // A set source replaces the milliseconds only; MonotonicNs still reads the system's clock.
  return source ? source() : MonotonicNs() / 1000000;
}

// The division cuts toward zero, so this rounds to nearest only for times that are not negative.
std::int64_t ShownSecond(std::int64_t realtime_ns) { return (realtime_ns + kNsPerSecond / 2) / kNsPerSecond; }

std::int64_t NsToNextTick(std::int64_t realtime_ns) {
  // The next change is half a second before the second after the shown one. At 10.3 s the shown
  // second is 10, so it comes at 10.5, 0.2 s away. At exactly 10.5 s it is already 11 and the
  // result is a full second, never 0.
  return (ShownSecond(realtime_ns) + 1) * kNsPerSecond - kNsPerSecond / 2 - realtime_ns;
}

std::uint64_t ClockReads() { return Platform().clock_reads; }

}  // namespace pavok

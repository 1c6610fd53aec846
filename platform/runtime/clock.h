// SPDX-License-Identifier: MIT
// The date and time texts, from one time source that tests can replace.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace pavok {

struct LocalTime {
  int year = 1989, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The instant's calendar fields, the hundredths left out.
std::tm CalendarFields(const LocalTime& t);

using TimeSource = LocalTime (*)();
// nullptr restores the local system clock.
void SetTimeSource(TimeSource source);
LocalTime Now();

// "mm-dd-yyyy" and "hh:mm:ss", both of the instant rounded to the nearest second
// (hundredths of 50 or more round up, carrying into minutes, hours and the date).
// Without an instant, of Now(); a date and a time that must belong together are
// made from one instant.
std::string DateText(const LocalTime& instant);
std::string TimeText(const LocalTime& instant);
std::string DateText();
std::string TimeText();

// The system's clocks in nanoseconds: the time of day, and a monotonic one for
// timeouts.
std::int64_t RealtimeNs();
std::int64_t MonotonicNs();

// The second the clock texts show at a time of day: they round to the nearest
// second, so it changes at every half second of the system clock.
std::int64_t ShownSecond(std::int64_t realtime_ns);
// Nanoseconds from `realtime_ns` until the shown second changes.
std::int64_t NsToNextTick(std::int64_t realtime_ns);

// Milliseconds of a monotonic clock, for the times input arrives: the system's, or
// a source that tests set (nullptr restores the system's).
using MonotonicSource = std::int64_t (*)();
void SetMonotonicSource(MonotonicSource source);
std::int64_t MonotonicMs();

// How many times the program has read the clock (Now() and the texts made of it).
std::uint64_t ClockReads();

}  // namespace pavok

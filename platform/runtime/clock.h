// The date and time texts, from one time source that tests can replace.
#pragma once

#include <string>

namespace pavok {

struct LocalTime {
  int year = 1989, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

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

// Milliseconds until TimeText() next changes, by the system clock.
int MillisecondsToNextTick();

// A monotonic clock in milliseconds, for timeouts.
long MonotonicMs();

}  // namespace pavok

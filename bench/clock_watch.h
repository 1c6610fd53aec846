// SPDX-License-Identifier: MIT
// The clock line on a terminal's screen, watched for changes of the shown time.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_terminal.h"

namespace pavok::bench {

// The lag of a clock change: from the moment the shown second changed (the shown
// time, less half a second, on the realtime clock) to the read that brought it.
// Negative when the time was shown early.
double ClockLagMs(std::string_view shown_time, std::chrono::system_clock::time_point read);

class ClockWatch {
 public:
  // Call after each read: a change of the time on the clock line counts with the
  // stamp of the last read, the one that completed it.
  void Check(const e2e::PtyTerminal& t);
  // The lags seen since the last call.
  std::vector<double> TakeLagsMs();

 private:
  std::string shown_;
  std::vector<double> lags_ms_;
};

}  // namespace pavok::bench

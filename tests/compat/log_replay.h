// SPDX-License-Identifier: MIT
// A log and the screen its output gives, kept up with the log as it grows, and
// fed a write at a time where it matters when something was first shown.
#pragma once

#include <string>

#include "compat/replayed_screen.h"
#include "compat/strace_log.h"

namespace pavok::compat {

class LogReplay {
 public:
  LogReplay(std::string path, Encoding encoding) : log_(std::move(path)), screen_(encoding) {}

  // Takes in what the log file gained, without feeding it; false when it cannot be read.
  bool Read() { return log_.Update(); }
  // Feeds the next write, or what has come of it so far; false when all is fed.
  bool FeedNext();
  // Read(), then feeds everything; false when the log cannot be read.
  bool Update();

  // The time of the write fed last (0 before any).
  Micros FedTime() const { return fed_time_; }
  StraceLog& Log() { return log_; }
  const StraceLog& Log() const { return log_; }
  const ReplayedScreen& Screen() const { return screen_; }

 private:
  StraceLog log_;
  ReplayedScreen screen_;
  std::size_t fed_ = 0;         // bytes of the output fed
  std::size_t next_write_ = 0;  // the first write not yet begun
  Micros fed_time_ = 0;
};

}  // namespace pavok::compat

// SPDX-License-Identifier: MIT
#include "compat/log_replay.h"

#include <string_view>

namespace pavok::compat {

bool LogReplay::FeedNext() {
  const std::string& output = log_.Output();
  const auto& writes = log_.Writes();
  if (fed_ >= output.size()) return false;
  // The write that fed_ stands in: the last one begun at or before it.
  while (next_write_ < writes.size() && writes[next_write_].begin <= fed_) ++next_write_;
  std::size_t end = next_write_ < writes.size() ? writes[next_write_].begin : output.size();
  if (next_write_ > 0) fed_time_ = writes[next_write_ - 1].time;
  screen_.Feed(std::string_view(output).substr(fed_, end - fed_));
  fed_ = end;
  return true;
}

bool LogReplay::Update() {
  if (!Read()) return false;
  while (FeedNext()) {
  }
  return true;
}

}  // namespace pavok::compat

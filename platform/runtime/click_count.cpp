// SPDX-License-Identifier: MIT
#include "platform/runtime/click_count.h"

namespace pavok {
namespace {

constexpr int kMostClicks = 3;

}  // namespace

int ClickCounter::Press(int button, int row, int col, std::int64_t time_ms, int interval_ms) {
  const std::int64_t since = time_ms - time_ms_;
  // A time earlier than the press before starts the count again at 1.
  const bool next = count_ > 0 && count_ < kMostClicks && interval_ms > 0 && button == button_ && row == row_ &&
                    col == col_ && since >= 0 && since <= interval_ms;
  // The latest press is remembered whatever its count, so with an interval of 500, presses at 0,
  // 400 and 800 ms count 1, 2, 3.
  count_ = next ? count_ + 1 : 1;
  button_ = button;
  row_ = row;
  col_ = col;
  time_ms_ = time_ms;
  return count_;
}

}  // namespace pavok

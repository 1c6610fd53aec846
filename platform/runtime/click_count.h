// SPDX-License-Identifier: MIT
// The click count of a press: single, double or triple, from the press before it.
#pragma once

#include <cstdint>

namespace pavok {

// A press is the next click of the press before it when it is of the same button,
// on the same cell, and comes at most the interval later; after a third click the
// count starts at 1 again. An interval of 0 makes every press a single click.
class ClickCounter {
 public:
  // The count, 1 to 3, of a press of `button` (a PAVOK_BUTTON_ bit).
  int Press(int button, int row, int col, std::int64_t time_ms, int interval_ms);

 private:
  int count_ = 0;  // of the press before; 0 before the first
  int button_ = 0;
  int row_ = 0, col_ = 0;
  std::int64_t time_ms_ = 0;
};

}  // namespace pavok

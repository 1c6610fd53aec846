// SPDX-License-Identifier: MIT
// Click counts: runs of presses of one button on one cell, each within the interval
// of the one before, count 1, 2, 3 and start again; anything else starts at 1.
#include "platform/runtime/click_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PAVOKEVT.h"

namespace pavok {
namespace {

// Plays scripted presses into a counter and compares the whole list of returned counts with the
// expected one. Times are plain numbers handed over with each press, so no case has to wait.
struct Press {
  int button, row, col;
  std::int64_t time_ms;
};

constexpr int kL = PAVOK_BUTTON_LEFT;
constexpr int kR = PAVOK_BUTTON_RIGHT;

TEST(ClickCounter, CountsRunsOfPressesOfOneButtonOnOneCellWithinTheInterval) {
  struct Case {
    const char* name;
    int interval_ms;
    std::vector<Press> presses;
    std::vector<int> counts;
  };
  // The interval is inclusive: with 500, presses at 0 and 500 count 1, 2, but 1001 comes 501 after
  // the last and starts again at 1. Interval 0 is the exception, as two presses at the same time
  // both count 1.
  const Case cases[] = {
      {"a double and a triple click", 500, {{kL, 5, 5, 1000}, {kL, 5, 5, 1200}, {kL, 5, 5, 1400}}, {1, 2, 3}},
      {"after three it starts again", 500, {{kL, 5, 5, 0}, {kL, 5, 5, 1}, {kL, 5, 5, 2}, {kL, 5, 5, 3}}, {1, 2, 3, 1}},
      {"each within the one before, not the first", 500, {{kL, 1, 1, 0}, {kL, 1, 1, 400}, {kL, 1, 1, 800}}, {1, 2, 3}},
      {"at the interval exactly, and one more", 500, {{kL, 1, 1, 0}, {kL, 1, 1, 500}, {kL, 1, 1, 1001}}, {1, 2, 1}},
      {"another cell", 500, {{kL, 1, 1, 0}, {kL, 1, 2, 10}, {kL, 2, 2, 20}}, {1, 1, 1}},
      {"another button between", 500, {{kL, 1, 1, 0}, {kR, 1, 1, 10}, {kL, 1, 1, 20}}, {1, 1, 1}},
      {"the program's own interval", 2000, {{kL, 1, 1, 0}, {kL, 1, 1, 1900}}, {1, 2}},
      {"interval 0: every press single", 0, {{kL, 1, 1, 0}, {kL, 1, 1, 0}}, {1, 1}},
      {"the side buttons count too", 500, {{PAVOK_BUTTON_FOURTH, 1, 1, 0}, {PAVOK_BUTTON_FOURTH, 1, 1, 100}}, {1, 2}},
  };
  for (const Case& c : cases) {
    // A new counter for each row: many rows open with the left button on cell 1,1 at time 0, and a
    // kept run could carry over into them.
    ClickCounter counter;
    std::vector<int> counts;
    for (const Press& p : c.presses) counts.push_back(counter.Press(p.button, p.row, p.col, p.time_ms, c.interval_ms));
    EXPECT_EQ(counts, c.counts) << c.name;
  }
}

}  // namespace
}  // namespace pavok

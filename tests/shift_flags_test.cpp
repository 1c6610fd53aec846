// SPDX-License-Identifier: MIT
// PavokShiftFlags through the library: the flag byte follows the latest key or
// mouse report the program's polls take in.
#include <gtest/gtest.h>

#include <vector>

#include "PAVOKKEY.h"
#include "PAVOKTRM.h"
#include "support/script_host.h"

namespace pavok {
namespace {

using testing::Keys;
using testing::RunScript;

// The flag byte after each poll, each change once.
std::vector<int> seen_flags;

void PollUntilEsc() {
  seen_flags.assign(1, PavokShiftFlags());
  for (;;) {
    char key[2];
    const int n = PavokPollKey(key);
    if (PavokShiftFlags() != seen_flags.back()) seen_flags.push_back(PavokShiftFlags());
    if (n < 0 || (n == 1 && key[0] == PAVOK_KEY_ESC)) return;
  }
}

TEST(ShiftFlags, FollowTheLatestKeyOrMouseReport) {
  RunScript({Keys("\x1b[1;5C"),       // Ctrl+Right
             Keys("\x1b[97;69u"),     // Ctrl+A with Caps Lock, as kitty reports it
             Keys("\x1b[<4;10;5M"),   // a press with Shift
             Keys("\x1b[<24;10;5m"),  // the release with Alt and Ctrl
             Keys("x")},
            &PollUntilEsc);
  const std::vector<int> expected = {0x00, 0x04, 0x44, 0x02, 0x0C, 0x00};
  EXPECT_EQ(expected, seen_flags);
}

}  // namespace
}  // namespace pavok

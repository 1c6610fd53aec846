// SPDX-License-Identifier: MIT
// The driver vector: a call that reads the terminal mouse's state is preceded by a
// poll point that takes in the terminal's input, and that poll does not wait while a
// report is queued for the call. Other calls, and other drivers, poll nothing.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/driver_vector.h"
#include "platform/runtime/host.h"
#include "platform/runtime/platform_state.h"
#include "support/process_state.h"
#include "support/registers.h"

namespace pavok {
namespace {

using testing::RegisterDifference;
using testing::Regs;

// Each poll takes in the next piece the terminal sent, and records whether it could
// have waited.
class RecordingTerminal final : public Host {
 public:
  explicit RecordingTerminal(std::deque<std::string> reads) : reads_(std::move(reads)) {}
  HostNews Poll(bool may_wait) override {
    polls.push_back(may_wait);
    if (!reads_.empty()) {
      Decoder().Feed(reads_.front());
      reads_.pop_front();
    }
    return HostNews::kNone;
  }
  HostNews WaitForInput(std::int64_t) override { return Poll(true); }
  bool Interactive() const override { return false; }
  bool End() override { return true; }

  std::vector<bool> polls;

 private:
  std::deque<std::string> reads_;
};

Registers Call(Registers in) {
  Registers out;
  CallMouseDriver(in, out);
  return out;
}

TEST(DriverVector, StateCallsPollFirstAndDoNotWaitForWhatIsQueued) {
  StartTerminalMouse();
  auto terminal = std::make_unique<RecordingTerminal>(std::deque<std::string>{"\x1b[<0;13;6M\x1b[<0;27;13m", "", ""});
  RecordingTerminal* t = terminal.get();
  SetHost(std::move(terminal));
  // The press and the release came in one read: the status call sees the press, and
  // the release-data call after it polls without waiting, for the release is queued.
  EXPECT_EQ(RegisterDifference(Call(Regs(3)), Regs(3, 1, 96, 40)), "");
  EXPECT_EQ(RegisterDifference(Call(Regs(6, 0)), Regs(0, 1, 208, 96)), "");
  EXPECT_EQ(t->polls, (std::vector<bool>{true, false}));
  // Show, set position and reset read nothing and take nothing in.
  Call(Regs(1));
  Call(Regs(4, 0, 8, 8));
  Call(Regs(0));
  EXPECT_EQ(t->polls.size(), 2u);
  Call(Regs(3));
  EXPECT_EQ(t->polls, (std::vector<bool>{true, false, true}));
}

// A driver of the program's own (or a test's) is called as it is: no poll.
TEST(DriverVector, OtherDriversAreCalledWithoutAPoll) {
  struct Echo final : MouseDriver {
    void Interrupt(Registers& regs) override { regs.BX = 42; }
  } echo;
  auto terminal = std::make_unique<RecordingTerminal>(std::deque<std::string>{});
  RecordingTerminal* t = terminal.get();
  SetHost(std::move(terminal));
  InstallMouseDriver(&echo);
  EXPECT_EQ(Call(Regs(3)).BX, 42);
  EXPECT_TRUE(t->polls.empty());
  InstallMouseDriver(nullptr);
}

}  // namespace
}  // namespace pavok

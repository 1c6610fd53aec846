// SPDX-License-Identifier: MIT
// The driver vector: a call that reads the terminal mouse's state is preceded by a
// poll point that takes in the terminal's input, and that poll does not wait while a
// report is queued for the call. Other calls, and other drivers, poll nothing. The
// calls owed to event handlers are made at the poll point.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "PAVOKI33.h"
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

// The counting calls (05h, 0Bh, 27h) poll first too, and take in every report
// queued; the functions that only set or answer settings poll nothing.
TEST(DriverVector, CountingCallsPollFirstAndTakeInEverything) {
  StopTerminalMouse();
  StartTerminalMouse();
  auto terminal = std::make_unique<RecordingTerminal>(
      std::deque<std::string>{"\x1b[<0;13;6M\x1b[<0;13;6m\x1b[<0;20;6M\x1b[<0;20;6m", "\x1b[<35;30;6M", ""});
  RecordingTerminal* t = terminal.get();
  SetHost(std::move(terminal));
  EXPECT_EQ(RegisterDifference(Call(Regs(3)), Regs(3, 1, 96, 40)), "");
  // Two presses, the second at column 20; then the pointer moved on to column 30.
  EXPECT_EQ(RegisterDifference(Call(Regs(5, 0)), Regs(0, 2, 152, 40)), "");
  EXPECT_EQ(RegisterDifference(Call(Regs(0x0B)), Regs(0x0B, 0, 136, 0)), "");
  EXPECT_EQ(t->polls, (std::vector<bool>{true, false, true}));
  for (int ax : {0x0C, 0x11, 0x15, 0x1B, 0x24, 0x26, 0x2A, 0x31, 0x32}) Call(Regs(ax));
  EXPECT_EQ(t->polls.size(), 3u);
  Call(Regs(0x27));
  EXPECT_EQ(t->polls.size(), 4u);
}

std::vector<int> heard;
void Hear(PavokRegs* r) {
  heard.push_back(r->x.ax);
  // A handler's own state call polls, but the handler is not entered again.
  Registers status = Regs(3);
  Call(status);
}

// The calls owed to a handler are made at the poll point, after the input it took
// in, in order; none once the terminal mouse driver no longer answers.
TEST(DriverVector, HandlersAreCalledAtThePollPoint) {
  StopTerminalMouse();
  StartTerminalMouse();
  auto terminal = std::make_unique<RecordingTerminal>(
      std::deque<std::string>{"\x1b[<0;5;5M\x1b[<0;6;5m", "\x1b[<2;7;5M", "\x1b[<2;7;5m", "\x1b[<0;8;5M"});
  SetHost(std::move(terminal));
  heard.clear();
  Registers install = Regs(0x0C, 0, 0x1F);
  install.handler = &Hear;
  Call(install);
  EXPECT_TRUE(heard.empty());
  PollPoint();
  // The first read's press, then its release one cell on (motion and release in one
  // call). Each call's own status call took in the next read: the right press and
  // release, the left press; their calls came after it returned, in order.
  EXPECT_EQ(heard, (std::vector<int>{0x02, 0x05, 0x09, 0x10, 0x03}));
  // Once the driver no longer answers (the terminal hung up), a release it takes in
  // is owed a call that nobody makes. Two key polls end the watch: it applies at once.
  TerminalMouse()->KeyPolled();
  TerminalMouse()->KeyPolled();
  SetHost(std::make_unique<RecordingTerminal>(std::deque<std::string>{"\x1b[<0;8;5m"}));
  InstallMouseDriver(nullptr);
  PollPoint();
  EXPECT_EQ(heard.size(), 5u);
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

// The terminal host's timing rules, poll by poll, with the clock given.
#include "platform/runtime/poll_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pavok {
namespace {

constexpr std::size_t kAll = PollPolicy::kUnlimited;

// One poll: what it found at `now_ms`, whether input came in, and the plan wanted.
struct Poll {
  long now_ms;
  PollPolicy::Facts facts;
  bool input = false;
  PollPolicy::Plan want;
};

PollPolicy::Facts Idle(int to_tick = 1000) {
  PollPolicy::Facts f;
  f.key_room = 256;
  f.ms_to_next_tick = to_tick;
  return f;
}
PollPolicy::Facts Busy() {
  PollPolicy::Facts f = Idle();
  f.busy = true;
  return f;
}
PollPolicy::Facts Keys(std::size_t queued, bool busy = true) {
  PollPolicy::Facts f = Idle();
  f.busy = busy;
  f.keys_queued = queued;
  f.key_room = 256 - queued;
  return f;
}
PollPolicy::Facts Partial() {
  PollPolicy::Facts f = Idle();
  f.partial_sequence = true;
  return f;
}

struct Case {
  const char* name;
  std::vector<Poll> polls;
};

TEST(PollPolicy, WaitsAndReads) {
  const Case cases[] = {
      {"busy polls do not wait",
       {{0, Busy(), false, {true, 256, 0}}, {1, Busy(), false, {true, 256, 0}}}},
      {"an idle poll waits briefly, then longer after five",
       {{0, Idle(), false, {true, 256, 20}},
        {20, Idle(), false, {true, 256, 20}},
        {40, Idle(), false, {true, kAll, 20}},
        {60, Idle(), false, {true, kAll, 20}},
        {80, Idle(), false, {true, kAll, 20}},
        {100, Idle(), false, {true, kAll, 100}},
        {200, Idle(), false, {true, kAll, 100}}}},
      {"input starts the count again",
       {{0, Idle(), false, {true, 256, 20}},
        {20, Idle(), false, {true, 256, 20}},
        {40, Idle(), false, {true, kAll, 20}},
        {60, Idle(), false, {true, kAll, 20}},
        {80, Idle(), false, {true, kAll, 20}},
        {100, Idle(), true, {true, kAll, 100}},
        {101, Idle(), false, {true, 256, 20}}}},
      {"never past the clock's next change",
       {{0, Idle(7), false, {true, 256, 7}}, {7, Idle(0), false, {true, 256, 0}}}},
      {"a full queue the program takes from holds input back",
       {{0, Keys(200), false, {false, 56, 0}}, {1, Keys(192), false, {true, 64, 0}}}},
      {"a full queue nobody takes from no longer holds up the mouse",
       {{0, Keys(256, false), false, {false, 0, 0}},
        {20, Keys(256, false), false, {false, 0, 0}},
        {40, Keys(256, false), false, {true, kAll, 20}}}},
      {"a partial sequence waits only for the rest of the escape timeout",
       {{0, Idle(), true, {true, 256, 20}}, {10, Partial(), false, {true, 256, 15}},
        {30, Partial(), false, {true, 256, 0}}}},
  };
  for (const Case& c : cases) {
    PollPolicy policy;
    for (std::size_t i = 0; i < c.polls.size(); ++i) {
      const Poll& p = c.polls[i];
      const PollPolicy::Plan got = policy.Begin(p.facts, p.now_ms);
      EXPECT_EQ(got.read, p.want.read) << c.name << ", poll " << i;
      EXPECT_EQ(got.read_limit, p.want.read_limit) << c.name << ", poll " << i;
      EXPECT_EQ(got.wait_ms, p.want.wait_ms) << c.name << ", poll " << i;
      if (p.input) policy.InputArrived(p.now_ms);
    }
  }
}

TEST(PollPolicy, LoneEscapeExpiry) {
  struct EscCase {
    const char* name;
    bool partial, more_waiting;
    long since_input_ms;
    bool due;
  };
  const EscCase cases[] = {
      {"nothing under way", false, false, 100, false},
      {"within the timeout", true, false, 24, false},
      {"at the timeout", true, false, 25, true},
      {"the rest may still wait unread", true, true, 1000, false},
  };
  for (const EscCase& c : cases) {
    PollPolicy policy;
    policy.InputArrived(1000);
    EXPECT_EQ(policy.EscapeDue(c.partial, c.more_waiting, 1000 + c.since_input_ms), c.due) << c.name;
  }
}

}  // namespace
}  // namespace pavok

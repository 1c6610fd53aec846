// SPDX-License-Identifier: MIT
// The hosts' timing rules, poll by poll, with the clock given.
#include "platform/runtime/poll_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pavok {
namespace {

constexpr std::size_t kAll = PollPolicy::kUnlimited;
constexpr std::int64_t kMs = 1000000;
constexpr std::int64_t kMargin = PollPolicy::kTickMarginNs;

// The program read the clock in this second, and the next tick is `to_tick` away.
PollPolicy::Facts Idle(std::int64_t to_tick = 400 * kMs) {
  PollPolicy::Facts f;
  f.key_room = 256;
  f.shown_second = 100;
  f.clock_read_second = 100;
  f.ns_to_next_tick = to_tick;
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
PollPolicy::Facts Events(std::size_t queued) {
  PollPolicy::Facts f = Busy();
  f.events_queued = queued;
  f.event_room = 256 - queued;
  return f;
}
// The shown second is 101, never read by the program; `busy` when it took input.
PollPolicy::Facts Prompt(bool busy) {
  PollPolicy::Facts f = Idle(999 * kMs);
  f.shown_second = 101;
  f.clock_read_second = -1;
  f.busy = busy;
  return f;
}
PollPolicy::Facts PointerFrameAt(std::int64_t at) {
  PollPolicy::Facts f = Busy();
  f.pointer_frame_ns = at;
  return f;
}
PollPolicy::Facts Partial() {
  PollPolicy::Facts f = Idle();
  f.partial_sequence = true;
  return f;
}
// The shown second is 101 now; the program last read the clock in `read`.
PollPolicy::Facts NewSecond(std::int64_t read = 100) {
  PollPolicy::Facts f = Idle(999 * kMs);
  f.shown_second = 101;
  f.clock_read_second = read;
  return f;
}

// One poll: what it found at `now`, whether input came in, and the plan wanted.
struct Poll {
  std::int64_t now;
  PollPolicy::Facts facts;
  bool input;
  PollPolicy::Plan want;
};

struct Case {
  const char* name;
  std::vector<Poll> polls;
};

TEST(PollPolicy, PollsOfAProgramsLoop) {
  using Plan = PollPolicy::Plan;
  const Case cases[] = {
      {"busy polls do not wait", {{0, Busy(), false, Plan{true, true, 256, 0}}}},
      {"an idle poll waits for the clock's next change, just after it",
       {{0, Idle(), false, Plan{true, true, 256, 400 * kMs + kMargin}},
        {1, Idle(7 * kMs), false, Plan{true, true, 256, 7 * kMs + kMargin}},
        {2, Idle(), false, Plan{true, true, kAll, 400 * kMs + kMargin}}}},
      {"after the change, two polls neither wait, read nor show: the clock is drawn first",
       {{0, NewSecond(), false, Plan{false, false, 256, 0}},
        {1, NewSecond(), false, Plan{false, false, 256, 0}},
        {2, NewSecond(), false, Plan{true, true, kAll, 999 * kMs + kMargin}}}},
      {"a program that read the clock waits again at once",
       {{0, NewSecond(), false, Plan{false, false, 256, 0}},
        {1, NewSecond(101), false, Plan{true, true, 256, 999 * kMs + kMargin}}}},
      {"a program that never reads the clock still waits, once per second",
       {{0, NewSecond(-1), false, Plan{false, false, 256, 0}},
        {1, NewSecond(-1), false, Plan{false, false, 256, 0}},
        {2, NewSecond(-1), false, Plan{true, true, kAll, 999 * kMs + kMargin}},
        {3, NewSecond(-1), false, Plan{true, true, kAll, 999 * kMs + kMargin}}}},
      {"a key taken at a prompt gives the next screen its clock polls, once a second",
       {{0, Prompt(false), false, Plan{false, false, 256, 0}},
        {1, Prompt(false), false, Plan{false, false, 256, 0}},
        {2, Prompt(false), false, Plan{true, true, kAll, 999 * kMs + kMargin}},
        {3, Prompt(true), false, Plan{false, false, 256, 0}},
        {4, Prompt(false), false, Plan{false, false, 256, 0}},
        {5, Prompt(false), false, Plan{true, true, 256, 999 * kMs + kMargin}},
        {6, Prompt(true), false, Plan{true, true, 256, 0}}}},
      {"after a frame that only moved the pointer, input is taken in at the frame rate",
       {{10 * kMs, PointerFrameAt(5 * kMs), false, Plan{true, true, 256, 0, 3 * kMs}},
        {13 * kMs, PointerFrameAt(5 * kMs), false, Plan{true, true, 256, 0, 0}}}},
      {"a full queue the program takes from holds input back",
       {{0, Keys(200), false, Plan{true, false, 56, 0}}, {1, Keys(192), false, Plan{true, true, 64, 0}}}},
      {"so does a full event queue",
       {{0, Events(250), false, Plan{true, false, 6, 0}}, {1, Events(10), false, Plan{true, true, 246, 0}}}},
      {"a full queue nobody takes from no longer holds up the mouse",
       {{0, Keys(256, false), false, Plan{true, false, 0, 0}},
        {1, Keys(256, false), false, Plan{true, false, 0, 0}},
        {2, Keys(256, false), false, Plan{true, true, kAll, 400 * kMs + kMargin}}}},
      {"a partial sequence waits only for the rest of the escape timeout",
       {{0, Idle(), true, Plan{true, true, 256, 400 * kMs + kMargin}},
        {10 * kMs, Partial(), false, Plan{true, true, 256, 15 * kMs}},
        {30 * kMs, Partial(), false, Plan{true, true, 256, 0}}}},
  };
  for (const Case& c : cases) {
    PollPolicy policy;
    for (std::size_t i = 0; i < c.polls.size(); ++i) {
      const Poll& p = c.polls[i];
      const PollPolicy::Plan got = policy.Begin(p.facts, p.now);
      EXPECT_EQ(got.present, p.want.present) << c.name << ", poll " << i;
      EXPECT_EQ(got.read, p.want.read) << c.name << ", poll " << i;
      EXPECT_EQ(got.read_limit, p.want.read_limit) << c.name << ", poll " << i;
      EXPECT_EQ(got.wait_ns, p.want.wait_ns) << c.name << ", poll " << i;
      EXPECT_EQ(got.hold_ns, p.want.hold_ns) << c.name << ", poll " << i;
      if (p.input) policy.InputArrived(p.now);
    }
  }
}

// A wait the program asked for: the frame is shown, the clock plays no part.
TEST(PollPolicy, WaitsTheProgramAskedFor) {
  struct WaitCase {
    const char* name;
    PollPolicy::Facts facts;
    std::int64_t deadline, now;
    std::int64_t want_ns;
  };
  const WaitCase cases[] = {
      {"until the deadline", NewSecond(), 50 * kMs, 20 * kMs, 30 * kMs},
      {"without limit", NewSecond(), PollPolicy::kForever, 0, PollPolicy::kForever},
      {"a deadline passed", Idle(), 10, 20, 0},
      {"a partial sequence shortens it", Partial(), PollPolicy::kForever, 5 * kMs, 20 * kMs},
  };
  for (const WaitCase& c : cases) {
    PollPolicy policy;
    policy.InputArrived(0);
    const PollPolicy::Plan got = policy.BeginWait(c.facts, c.deadline, c.now);
    EXPECT_TRUE(got.present) << c.name;
    EXPECT_EQ(got.wait_ns, c.want_ns) << c.name;
  }
}

// A frame that goes out right after a wait looks at input no more: the wait has.
TEST(PollPolicy, AFrameLooksAtInputOnlyWhenItHasNotJustBeenLookedAt) {
  const std::pair<std::int64_t, bool> cases[] = {{0, false}, {kMs - 1, false}, {kMs, true}, {500 * kMs, true}};
  for (const auto& [since, look] : cases) {
    PollPolicy policy;
    PollPolicy::Facts f = Busy();
    f.looked_ns = 100 * kMs;
    EXPECT_EQ(policy.Begin(f, 100 * kMs + since).read_after_frame, look) << since;
  }
}

TEST(PollPolicy, LoneEscapeExpiry) {
  struct EscCase {
    const char* name;
    bool partial, more_waiting;
    std::int64_t since_input;
    bool due;
  };
  const EscCase cases[] = {
      {"nothing under way", false, false, 100 * kMs, false},
      {"within the timeout", true, false, 25 * kMs - 1, false},
      {"at the timeout", true, false, 25 * kMs, true},
      {"the rest may still wait unread", true, true, 1000 * kMs, false},
  };
  for (const EscCase& c : cases) {
    PollPolicy policy;
    policy.InputArrived(1000 * kMs);
    EXPECT_EQ(policy.EscapeDue(c.partial, c.more_waiting, 1000 * kMs + c.since_input), c.due) << c.name;
  }
}

}  // namespace
}  // namespace pavok

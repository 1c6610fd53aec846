// SPDX-License-Identifier: MIT
// The hosts' timing rules, poll by poll, with the clock given.
#include "platform/runtime/poll_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pavok {
namespace {

// The read limit wanted once the only full queue no longer counts.
constexpr std::size_t kAll = PollPolicy::kUnlimited;
// All times in these tests are in nanoseconds; this is one millisecond.
constexpr std::int64_t kMs = 1000000;
// Belongs only to waits for the clock, so that the poll wakes after the change and not just before
// it. Waits for a deadline or for the escape timeout are exact.
constexpr std::int64_t kMargin = PollPolicy::kTickMarginNs;
// Far longer than the 25 ms escape timeout and the 8 ms between pointer frames, so the wanted
// number shows which of them set the wait.
constexpr std::int64_t kTick = 400 * kMs;  // from each poll to the next tick, unless set

using Facts = PollPolicy::Facts;
using Plan = PollPolicy::Plan;

// A program in second 100 that has read the clock once since it began: nothing
// queued, the key queue with all its room.
struct F {
  // The setters below change this and return the object, so a row states only what differs from
  // the quiet default.
  Facts f;
  F() {
    f.queues[PollPolicy::kKeys].room = 256;
    f.shown_second = 100;
    f.clock_reads = 1;
    f.ns_to_next_tick = kTick;
  }
  F& Second(std::int64_t s, std::int64_t to_tick) {
    f.shown_second = s;
    f.ns_to_next_tick = to_tick;
    return *this;
  }
  // Counts all reads so far. Settled() leaves the policy at 0 and the default here is 1, so a row
  // needs 2 to show a further read after a new second, a frame or input.
  F& Reads(std::uint64_t n) {
    f.clock_reads = n;
    return *this;
  }
  // Replaces one queue's facts and leaves the others. The limit wanted is the smallest room among
  // the queues that count: with 26 left for reports and 256 for keys it is 26.
  F& Queue(PollPolicy::QueueId q, std::size_t queued, std::size_t room, bool taken) {
    f.queues[q] = {queued, room, taken};
    return *this;
  }
  F& Waiting() {
    f.input_waiting = true;
    return *this;
  }
  F& Partial() {
    f.partial_sequence = true;
    return *this;
  }
  // A point in time on the same clock as Poll::now, not an age.
  F& PointerFrameAt(std::int64_t at) {
    f.pointer_frame_ns = at;
    return *this;
  }
  // Implicit, so that a chain of setters can stand directly where a row wants Facts. It returns a
  // copy, which outlives the temporary F.
  operator Facts() const { return f; }
};

// The default limit of 256 is the key queue's room in F. The last value of the plan is not
// compared by the loop of polls; a test of its own covers read_after_frame.
Plan Waits(std::int64_t ns, std::size_t limit = 256) { return Plan{true, limit, ns, 0, true}; }
Plan Goes(std::size_t limit = 256) { return Plan{true, limit, 0, 0, true}; }
// No reading and no waiting either, so the program gets on with emptying its queue. The limit is
// still compared.
Plan HeldUp(std::size_t limit) { return Plan{false, limit, 0, 0, true}; }

// One poll: when, what it found, and the plan wanted; then whether a frame went out
// or input came in during it (by the end of its hold, when it holds).
struct Poll {
  // Given by the row, so no test sleeps or depends on the machine's speed.
  std::int64_t now;
  Facts facts;
  Plan want;
  bool frame = false;
  bool input = false;
};

// The polls of one case share a policy and build on each other, so their order and times are part
// of the case.
struct Case {
  const char* name;
  std::vector<Poll> polls;
};

// A policy that has seen second 100 begin, and the program read the clock since.
PollPolicy Settled() {
  // Only the state that Begin leaves matters here; its plan is dropped. Without this step second
  // 100 would itself be new to the policy in the first poll.
  PollPolicy policy;
  policy.Begin(F().Reads(0), 0);
  return policy;
}

// Holds come from 8 ms between pointer frames: after one at 5 ms the next is due at 13 ms, so a
// poll at 10 ms holds 3 ms and one at 7 ms holds 6 ms. For a partial sequence with input at 0, the
// poll at 10 ms waits the remaining 15 of 25 ms, and the one at 30 ms waits 0, not a negative
// time.
TEST(PollPolicy, PollsOfAProgramsLoop) {
  // clang-format off
  const Case cases[] = {
      {"an idle poll waits for the clock's next change, just after it",
       {{0, F(), Waits(kTick + kMargin)}, {1, F().Second(100, 7 * kMs), Waits(7 * kMs + kMargin)}}},
      {"a new second: polls skip their wait until the program has read the clock",
       {{0, F().Second(101, 999 * kMs), Goes()},
        {1, F().Second(101, 999 * kMs), Goes()},
        {2, F().Second(101, 999 * kMs).Reads(2), Waits(999 * kMs + kMargin)}}},
      {"a program that never reads the clock skips a few polls, then waits",
       {{0, F().Second(101, 999 * kMs), Goes()},
        {1, F().Second(101, 999 * kMs), Goes()},
        {2, F().Second(101, 999 * kMs), Goes()},
        {3, F().Second(101, 999 * kMs), Goes()},
        {4, F().Second(101, 999 * kMs), Waits(999 * kMs + kMargin)},
        {5, F().Second(101, 999 * kMs), Waits(999 * kMs + kMargin)}}},
      {"a frame out: the next polls skip their wait until the clock is read (a new page's clock)",
       {{0, F(), Waits(kTick + kMargin), true},
        {1, F(), Goes()},
        {2, F().Reads(2), Waits(kTick + kMargin)}}},
      {"input in: the same",
       {{0, F(), Waits(kTick + kMargin), false, true}, {1, F(), Goes()}, {2, F().Reads(2), Waits(kTick + kMargin)}}},
      {"input waiting for the caller (a queued click for the status call) is no reason to wait",
       {{0, F().Waiting(), Goes()}, {1, F(), Waits(kTick + kMargin)}}},
      {"input taken since the last poll is no reason to wait",
       {{0, F().Queue(PollPolicy::kKeys, 3, 253, true), Goes(253)},
        {1, F().Queue(PollPolicy::kReports, 0, 256, true), Goes()}}},
      {"input within a frame that only moved the pointer (a flood): it is taken in at the frame rate",
       {{6 * kMs, F().Waiting().PointerFrameAt(5 * kMs), Goes(), false, true},
        {10 * kMs, F().Waiting().PointerFrameAt(5 * kMs), Plan{true, 256, 0, 3 * kMs, true}},
        {13 * kMs, F().Waiting().PointerFrameAt(5 * kMs), Goes()}}},
      {"a flood: input came by the end of a hold, so the next pointer frame is held too, with nothing new yet",
       {{6 * kMs, F().Waiting().PointerFrameAt(5 * kMs), Goes(), false, true},
        {7 * kMs, F().Waiting().PointerFrameAt(5 * kMs), Plan{true, 256, 0, 6 * kMs, true}, false, true},
        {13 * kMs, F().Waiting().PointerFrameAt(5 * kMs), Goes()},
        {14 * kMs, F().Waiting().PointerFrameAt(13 * kMs), Plan{true, 256, 0, 7 * kMs, true}}}},
      {"a hold at whose end nothing had come ends the flood",
       {{6 * kMs, F().Waiting().PointerFrameAt(5 * kMs), Goes(), false, true},
        {7 * kMs, F().Waiting().PointerFrameAt(5 * kMs), Plan{true, 256, 0, 6 * kMs, true}},
        {14 * kMs, F().Reads(2).PointerFrameAt(13 * kMs), Waits(kTick + kMargin)}}},
      {"no input since a frame that only moved the pointer (motion by hand): the next report is waited for at once",
       {{0, F(), Waits(kTick + kMargin), false, true},
        {5 * kMs, F().Reads(2).PointerFrameAt(4 * kMs), Waits(kTick + kMargin)},
        {14 * kMs, F().Reads(2).PointerFrameAt(4 * kMs), Waits(kTick + kMargin), false, true},
        {15 * kMs, F().Reads(3).PointerFrameAt(14 * kMs + kMs / 2), Waits(kTick + kMargin)}}},
      {"a queue the program takes from holds input back once it is nearly full",
       {{0, F().Queue(PollPolicy::kKeys, 200, 56, true), HeldUp(56)},
        {1, F().Queue(PollPolicy::kKeys, 192, 64, true), Goes(64)}}},
      {"so do the event queue and the mouse driver's",
       {{0, F().Queue(PollPolicy::kEvents, 250, 6, true), HeldUp(6)},
        {1, F().Queue(PollPolicy::kReports, 230, 26, true), HeldUp(26)},
        {2, F().Queue(PollPolicy::kEvents, 10, 246, true), Goes(246)}}},
      {"a full queue nobody takes from holds input up three polls, then no longer",
       {{0, F().Queue(PollPolicy::kKeys, 256, 0, false), HeldUp(0)},
        {1, F().Queue(PollPolicy::kKeys, 256, 0, false), HeldUp(0)},
        {2, F().Queue(PollPolicy::kKeys, 256, 0, false), Waits(kTick + kMargin, kAll)},
        {3, F().Queue(PollPolicy::kKeys, 256, 0, false), Waits(kTick + kMargin, kAll)},
        {4, F().Queue(PollPolicy::kKeys, 255, 1, true), HeldUp(1)}}},
      {"a queue nobody takes from leaves the others' limits in force",
       {{0, F().Queue(PollPolicy::kKeys, 256, 0, false).Queue(PollPolicy::kEvents, 156, 100, true), HeldUp(0)},
        {1, F().Queue(PollPolicy::kKeys, 256, 0, false).Queue(PollPolicy::kEvents, 156, 100, true), HeldUp(0)},
        {2, F().Queue(PollPolicy::kKeys, 256, 0, false).Queue(PollPolicy::kEvents, 156, 100, true), Goes(100)}}},
      {"an empty queue is never counted as one nobody takes from",
       {{0, F(), Waits(kTick + kMargin)},
        {1, F(), Waits(kTick + kMargin)},
        {2, F(), Waits(kTick + kMargin)},
        {3, F(), Waits(kTick + kMargin)}}},
      {"a partial sequence waits only for the rest of the escape timeout",
       {{0, F(), Waits(kTick + kMargin), false, true},
        {10 * kMs, F().Partial().Reads(2), Waits(15 * kMs)},
        {30 * kMs, F().Partial().Reads(2), Waits(0)}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    PollPolicy policy = Settled();
    for (std::size_t i = 0; i < c.polls.size(); ++i) {
      const Poll& p = c.polls[i];
      // The plan is made before the events of this poll are told, so a frame or input in a row
      // affects the rows after it and not its own plan.
      const Plan got = policy.Begin(p.facts, p.now);
      EXPECT_EQ(got.read, p.want.read) << c.name << ", poll " << i;
      EXPECT_EQ(got.read_limit, p.want.read_limit) << c.name << ", poll " << i;
      EXPECT_EQ(got.wait_ns, p.want.wait_ns) << c.name << ", poll " << i;
      EXPECT_EQ(got.hold_ns, p.want.hold_ns) << c.name << ", poll " << i;
      if (p.frame) policy.FrameSent();
      // Comes before HoldEnded, so that input from this poll counts as having come by the end of
      // the hold. The other way round, the flood cases would look like holds at whose end nothing
      // had come.
      if (p.input) policy.InputArrived(p.now);
      // Told only when the plan asked for a hold, as a host would have none to end otherwise.
      if (got.hold_ns > 0) policy.HoldEnded();
    }
  }
}

// A wait the program asked for: the clock plays no part.
TEST(PollPolicy, WaitsTheProgramAskedFor) {
  struct WaitCase {
    const char* name;
    Facts facts;
    std::int64_t deadline, now;
    std::int64_t want_ns;
  };
  // The rows with second 101 would make Begin skip its wait; BeginWait must still give 50 - 20 =
  // 30 ms. No limit stays kForever with nothing subtracted, and a deadline of 10 at time 20 gives
  // 0, not -10.
  const WaitCase cases[] = {
      {"until the deadline", F().Second(101, 999 * kMs), 50 * kMs, 20 * kMs, 30 * kMs},
      {"without limit", F().Second(101, 999 * kMs), PollPolicy::kForever, 0, PollPolicy::kForever},
      {"a deadline passed", F(), 10, 20, 0},
      {"a partial sequence shortens it", F().Partial(), PollPolicy::kForever, 5 * kMs, 20 * kMs},
  };
  for (const WaitCase& c : cases) {
    PollPolicy policy;
    // Starts the escape timeout at 0, so the partial sequence at 5 ms has 20 of its 25 ms left,
    // which is shorter than waiting without limit.
    policy.InputArrived(0);
    const Plan got = policy.BeginWait(c.facts, c.deadline, c.now);
    EXPECT_TRUE(got.read) << c.name;
    EXPECT_EQ(got.wait_ns, c.want_ns) << c.name;
  }
}

// A frame that goes out right after a wait looks at input no more: the wait has.
TEST(PollPolicy, AFrameLooksAtInputOnlyWhenItHasNotJustBeenLookedAt) {
  // The border is 1 ms since the last look, and exactly 1 ms already counts as long enough to look
  // again.
  const std::pair<std::int64_t, bool> cases[] = {{0, false}, {kMs - 1, false}, {kMs, true}, {500 * kMs, true}};
  for (const auto& [since, look] : cases) {
    PollPolicy policy;
    Facts f = F().Waiting();
    // An absolute time like the poll's, so the age is the difference of the two.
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
  // An ESC byte alone may be the key or the start of a sequence, and only time tells. The limit is
  // inclusive: one nanosecond short of 25 ms is not due, 25 ms is. Bytes still unread outweigh any
  // age, even 1000 ms, because they may finish the sequence.
  const EscCase cases[] = {
      {"nothing under way", false, false, 100 * kMs, false},
      {"within the timeout", true, false, 25 * kMs - 1, false},
      {"at the timeout", true, false, 25 * kMs, true},
      {"the rest may still wait unread", true, true, 1000 * kMs, false},
  };
  for (const EscCase& c : cases) {
    PollPolicy policy;
    // Starts at 1000 ms and not at 0, so a policy that compared the time itself instead of the
    // time since input would fail.
    policy.InputArrived(1000 * kMs);
    EXPECT_EQ(policy.EscapeDue(c.partial, c.more_waiting, 1000 * kMs + c.since_input), c.due) << c.name;
  }
}

}  // namespace
}  // namespace pavok

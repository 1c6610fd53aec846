// SPDX-License-Identifier: MIT
// The hosts' timing rules, apart from the descriptor work: how long a poll waits and
// how much input it takes in, and when a lone ESC is the Esc key. A pure function of
// what each poll found and the clock, which the caller passes in.
//
// A poll waits only when nothing is left to do: no input waits that the program is
// about to take, the frame has gone out, and a program that draws a clock has read
// it since anything changed. It then waits for a reason to wake: input, a signal
// (through the wake pipe), or the next change of the clock's shown second. A program
// that polls in a loop costs nothing while idle and wakes once a second, and input
// is taken the moment it comes.
//
// Input is read no faster than the program takes it: a read takes no more bytes than
// the queues have room for (a byte makes at most one key or event), so a paste waits
// in the terminal instead of being dropped. A queue the program has stopped taking
// from (its keys while it waits for a mouse release, say) no longer holds the rest
// up; what goes into it then is kept up to its hard limit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pavok {

class PollPolicy {
 public:
  // Polls in a row with input queued and none of it taken before the queue counts
  // as one the program has stopped taking from.
  static constexpr int kPollsBeforeStalled = 3;
  // While the program works through typed-ahead input, input is taken in chunks of
  // at least this many, not a byte per pass.
  static constexpr std::size_t kReadChunk = 64;
  // A lone ESC is the Esc key when nothing follows it within this time: over a slow
  // link the rest of a key's sequence may still be on its way.
  static constexpr std::int64_t kEscapeTimeoutNs = 25'000'000;
  // After something changed (a new shown second, a frame out, input in), a program
  // that reads the clock may be about to paint it: this many polls at most skip
  // their wait until it has read the clock again.
  static constexpr int kClockPolls = 4;
  // A wait for the clock ends this long after the change, never before it.
  static constexpr std::int64_t kTickMarginNs = 200'000;
  // Under a flood of motion (input came within this time of the last frame that
  // only moved the mouse pointer, or by the end of the last hold), the poll first
  // sleeps out the rest of this time after that frame, then takes in what came
  // meanwhile, and the next poll draws it once the program has taken it: the pointer
  // is drawn some 120 times a second, each frame with all the motion that came
  // meanwhile, never more than this behind, and once per frame, not per report.
  // Motion slower than that (a mouse moved by hand, some 100 reports a second) is
  // waited for and drawn as it comes: one wakeup per report.
  static constexpr std::int64_t kPointerFrameNs = 8'000'000;
  // A poll that sends a frame looks at input again only when it last did longer ago
  // than this: right after a wait ended, the input is known.
  static constexpr std::int64_t kLookAgainNs = 1'000'000;
  static constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);
  static constexpr std::int64_t kForever = -1;

  // The queues input goes into: keys, events, and the mouse driver's reports.
  enum QueueId { kKeys, kEvents, kReports, kQueueCount };
  struct Queue {
    std::size_t queued = 0;
    std::size_t room = kUnlimited;  // places left before it holds the input up
    bool taken = false;             // the program took from it since the last poll
  };

  struct Facts {
    // The caller has input to take right now (a key, a mouse report queued for the
    // call that is polling): no reason to wait.
    bool input_waiting = false;
    bool partial_sequence = false;  // the decoder holds the start of a sequence
    std::array<Queue, kQueueCount> queues{};
    std::int64_t shown_second = 0;     // of the clock now
    std::uint64_t clock_reads = 0;     // the program's clock reads so far
    std::int64_t ns_to_next_tick = 0;  // until the shown second changes
    // When the last frame that only moved the pointer went out; 0 for none.
    std::int64_t pointer_frame_ns = 0;
    // When input was last looked at (monotonic).
    std::int64_t looked_ns = 0;
  };
  struct Plan {
    bool read = true;                     // look at the terminal's input at all
    std::size_t read_limit = kUnlimited;  // bytes that may be taken in
    std::int64_t wait_ns = 0;             // how long to wait, unless a frame went out
    std::int64_t hold_ns = 0;             // first sleep this long, not looking at input, then take it in
    bool read_after_frame = true;         // still look at input when a frame went out
    friend bool operator==(const Plan&, const Plan&) = default;
  };

  // One poll of a program's loop, before its read.
  Plan Begin(const Facts& facts, std::int64_t now_ns);
  // A wait for input that the program asked for, until `deadline_ns` (kForever: no
  // limit): the clock plays no part.
  Plan BeginWait(const Facts& facts, std::int64_t deadline_ns, std::int64_t now_ns);
  // Input came in at `now_ns`.
  void InputArrived(std::int64_t now_ns);
  // A frame went out.
  void FrameSent();
  // The hold of this poll's plan is over and what came meanwhile taken in: true when
  // input came (the flood goes on; the program takes it before it is drawn).
  bool HoldEnded();
  // After the read: a partial sequence is complete as it stands (a lone ESC is the
  // Esc key) once nothing came for the timeout and nothing more waits unread in the
  // terminal (bytes waiting there may be its rest, left while the program was busy).
  bool EscapeDue(bool partial_sequence, bool more_waiting, std::int64_t now_ns) const;
  std::int64_t EscapeDeadline() const { return last_input_ns_ + kEscapeTimeoutNs; }

 private:
  // Counts the polls in which each queue held input nobody took, and limits the read.
  void LimitRead(const Facts& facts, Plan& plan);
  // True while a poll after a change should skip its wait for the program's clock.
  bool ClockDue(const Facts& facts);
  void Changed();
  std::int64_t EscapeWait(const Facts& facts, std::int64_t wait_ns, std::int64_t now_ns) const;
  // How long to sleep before the frame: the rest of the pointer's frame, under a flood.
  std::int64_t PointerHold(const Facts& facts, std::int64_t now_ns);

  std::array<int, kQueueCount> untaken_polls_{};
  std::int64_t last_input_ns_ = 0;
  std::uint64_t last_reads_ = 0;  // the program's clock reads at this poll's start
  // Something changed when the program had read the clock `changed_at_reads_`
  // times; up to kClockPolls polls skip their wait until it reads it again.
  bool changed_ = false;
  std::uint64_t changed_at_reads_ = 0;
  int clock_polls_ = 0;
  std::int64_t last_shown_second_ = -1;
  std::int64_t held_at_ns_ = 0;  // when the last hold began
  bool flood_ = false;           // input came by the end of the last hold
};

}  // namespace pavok

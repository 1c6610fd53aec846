// SPDX-License-Identifier: MIT
// The hosts' timing rules, apart from the descriptor work: whether a poll shows the
// frame, how long it waits, how much input it takes in, and when a lone ESC is the
// Esc key. A pure function of what each poll found and the clock, which the caller
// passes in.
//
// A poll waits only for a reason to wake: input, a signal (through the wake pipe),
// or the next change of the clock's shown second. A program that polls in a loop
// then costs nothing while idle and wakes once a second, and input is taken the
// moment it comes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pavok {

class PollPolicy {
 public:
  // Polls in a row in which nobody took a key before a full queue stops holding up
  // the terminal's input (a program waiting for a mouse release must still get it).
  static constexpr int kPollsBeforeDroppingKeys = 3;
  // While the program works through typed-ahead input, input is taken in chunks of
  // at least this many, not a byte per pass.
  static constexpr std::size_t kReadChunk = 64;
  // A lone ESC is the Esc key when nothing follows it within this time: over a slow
  // link the rest of a key's sequence may still be on its way.
  static constexpr std::int64_t kEscapeTimeoutNs = 25'000'000;
  // Once the shown second has changed and the program has not read the clock since,
  // this many polls neither wait, read nor show the frame: the program's pass reads
  // the clock next, and the new second goes out with the rest of the pass in one
  // write. A program that never reads the clock loses only these polls' waits.
  static constexpr int kClockPolls = 2;
  // A wait for the clock ends this long after the change, never before it.
  static constexpr std::int64_t kTickMarginNs = 200'000;
  // After a frame that only moved the mouse pointer, input is taken in no sooner
  // than this: a flood of motion is drawn some 120 times a second, each frame with
  // all the motion that came meanwhile, not once per report.
  static constexpr std::int64_t kPointerFrameNs = 8'000'000;
  // A poll that sends a frame looks at input again only when it last did longer ago
  // than this: right after a wait ended, the input is known.
  static constexpr std::int64_t kLookAgainNs = 1'000'000;
  static constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);
  static constexpr std::int64_t kForever = -1;

  struct Facts {
    // The program took keys or events since the last poll, or the caller has what
    // it came for: no reason to wait.
    bool busy = false;
    bool partial_sequence = false;  // the decoder holds the start of a sequence
    std::size_t keys_queued = 0;
    std::size_t key_room = 0;
    std::size_t events_queued = 0;
    std::size_t event_room = kUnlimited;
    std::int64_t shown_second = 0;       // of the clock now
    std::int64_t clock_read_second = 0;  // at the program's last clock read; -1 never
    std::int64_t ns_to_next_tick = 0;    // until the shown second changes
    // When the last frame that only moved the pointer went out; 0 for none.
    std::int64_t pointer_frame_ns = 0;
    // When input was last looked at (monotonic).
    std::int64_t looked_ns = 0;
  };
  struct Plan {
    bool present = true;                  // bring the terminal up to date
    bool read = true;                     // look at the terminal's input at all
    std::size_t read_limit = kUnlimited;  // bytes that may be taken in
    std::int64_t wait_ns = 0;             // how long to wait, unless a frame went out
    std::int64_t hold_ns = 0;             // first sleep this long, not looking at input
    bool read_after_frame = true;         // still look at input when a frame went out
    friend bool operator==(const Plan&, const Plan&) = default;
  };

  // One poll of a program's loop, before its read.
  Plan Begin(const Facts& facts, std::int64_t now_ns);
  // A wait for input that the program asked for, until `deadline_ns` (kForever: no
  // limit): the frame is shown, the clock plays no part.
  Plan BeginWait(const Facts& facts, std::int64_t deadline_ns, std::int64_t now_ns);
  // Input came in at `now_ns`.
  void InputArrived(std::int64_t now_ns);
  // After the read: a partial sequence is complete as it stands (a lone ESC is the
  // Esc key) once nothing came for the timeout and nothing more waits unread in the
  // terminal (bytes waiting there may be its rest, left while the program was busy).
  bool EscapeDue(bool partial_sequence, bool more_waiting, std::int64_t now_ns) const;
  std::int64_t EscapeDeadline() const { return last_input_ns_ + kEscapeTimeoutNs; }

 private:
  void LimitRead(const Facts& facts, Plan& plan) const;
  std::int64_t EscapeWait(const Facts& facts, std::int64_t wait_ns, std::int64_t now_ns) const;

  int idle_polls_ = 0;  // polls in a row in which nobody took input
  std::int64_t last_input_ns_ = 0;
  std::int64_t clock_polls_second_ = -1;  // the shown second clock_polls_ counts for
  int clock_polls_ = 0;
  std::int64_t reset_second_ = -1;  // the second in which busy polls renewed clock_polls_
};

}  // namespace pavok

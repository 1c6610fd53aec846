// The terminal host's timing rules, apart from the descriptor work: how long a poll
// waits, how much input it takes in, and when a lone ESC is the Esc key. A pure
// function of what each poll found and the clock, which the caller passes in.
#pragma once

#include <cstddef>

namespace pavok {

class PollPolicy {
 public:
  // A poll that finds nothing to do waits for input; input ends the wait at once,
  // and so does the next change of the clock's second. A program that just went
  // idle waits briefly; one idle for a while longer, so an idle menu wakes only a
  // few times a second.
  static constexpr int kIdleWaitMs = 20;
  static constexpr int kLongIdleWaitMs = 100;
  static constexpr int kPollsBeforeLongWait = 5;
  // Polls in a row in which nobody took a key before a full keyboard queue stops
  // holding up the terminal's input (a program waiting for a mouse release must
  // still get it).
  static constexpr int kPollsBeforeDroppingKeys = 3;
  // While the program works through typed-ahead keys, input is taken in chunks of
  // at least this many keys, not a byte per pass.
  static constexpr std::size_t kReadChunk = 64;
  // A lone ESC is the Esc key when nothing follows it within this time.
  static constexpr long kEscapeTimeoutMs = 25;

  struct Facts {
    // A frame went out, the program took keys or mouse reports since the last
    // poll, or the caller has what it came for: no reason to wait.
    bool busy = false;
    bool partial_sequence = false;  // the decoder holds the start of a sequence
    std::size_t keys_queued = 0;
    std::size_t key_room = 0;
    int ms_to_next_tick = 1000;  // until the clock's shown second changes
  };
  struct Plan {
    bool read = true;  // look at the terminal at all
    std::size_t read_limit = kUnlimited;  // bytes that may be taken in
    int wait_ms = 0;   // how long to wait for input
    friend bool operator==(const Plan&, const Plan&) = default;
  };
  static constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

  // One poll, before its read.
  Plan Begin(const Facts& facts, long now_ms);
  // Input came in at `now_ms`.
  void InputArrived(long now_ms);
  // After the read: a partial sequence is complete as it stands (a lone ESC is the
  // Esc key) once nothing came for the timeout and nothing more waits unread in the
  // terminal (bytes waiting there may be its rest, left while the program was busy).
  bool EscapeDue(bool partial_sequence, bool more_waiting, long now_ms) const;

 private:
  int idle_polls_ = 0;  // polls in a row that found nothing to do
  long last_input_ms_ = 0;
};

}  // namespace pavok
